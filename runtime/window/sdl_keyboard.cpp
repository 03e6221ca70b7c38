#include "sdl_internal.h"

#include "runtime/core/keys.h"

namespace rt {

namespace {

// The Latin letter a key stands for, in capitals; 0 for none. A key that
// types a Latin letter is that letter, wherever the layout puts it (Q on a
// French keyboard is where A is on a US one). A key that types a letter of
// another script (Cyrillic, Greek, ...) is the letter at its place on a US
// keyboard, so that every layout can choose every letter. Keys that type
// digits or punctuation stay what they are, letters of no layout.
char letter_of(const SDL_Keysym& key)
{
    const SDL_Keycode code = key.sym;
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<char>('A' + (code - SDLK_a));
    // Keys without a character of their own carry SDLK_SCANCODE_MASK.
    const bool other_script = code >= 0x80 && !(code & SDLK_SCANCODE_MASK);
    if (other_script && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return static_cast<char>('A' + (key.scancode - SDL_SCANCODE_A));
    return 0;
}

}

std::optional<InputEvent> translate_key(const SDL_KeyboardEvent& event)
{
    using Cap = KeyStroke::Cap;
    KeyStroke stroke;
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
        stroke.cap = Cap::Escape;
        break;
    case SDLK_TAB:
        stroke.cap = Cap::Tab;
        break;
    case SDLK_UP:
        stroke.cap = Cap::Up;
        break;
    case SDLK_DOWN:
        stroke.cap = Cap::Down;
        break;
    case SDLK_LEFT:
        stroke.cap = Cap::Left;
        break;
    case SDLK_RIGHT:
        stroke.cap = Cap::Right;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        stroke.cap = Cap::Enter;
        break;
    case SDLK_SPACE:
        stroke.cap = Cap::Space;
        break;
    default:
        if (char letter = letter_of(event.keysym)) {
            stroke.cap = Cap::Letter;
            stroke.letter = letter;
        }
        break;
    }
    stroke.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    stroke.shortcut_modifier = (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
    stroke.command = (event.keysym.mod & KMOD_CTRL) != 0 && (event.keysym.mod & (KMOD_ALT | KMOD_GUI)) == 0;
    stroke.repeat = event.repeat != 0;
    return scene_key(stroke, KeyHost::Window);
}

}
