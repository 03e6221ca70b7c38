/*
 * Turns an SDL key event into a KeyStroke, which scene_key then maps to an input event or to
 * nothing.
 */
#include "sdl_internal.h"

#include "runtime/core/keys.h"

namespace rt {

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
    // Characters and letter positions are recorded apart, as layouts differ: on a French AZERTY
    // keyboard the key right of Tab gives typed 'a' but place 'Q'.
    default:
        // A key that types a character has that character for its code;
        // the others carry SDLK_SCANCODE_MASK.
        if (!(event.keysym.sym & SDLK_SCANCODE_MASK))
            stroke.typed = static_cast<char32_t>(event.keysym.sym);
        // The letter scancodes run on without gaps, so the offset from A gives the letter:
        // SDL_SCANCODE_C is two past A and gives 'C'.
        if (event.keysym.scancode >= SDL_SCANCODE_A && event.keysym.scancode <= SDL_SCANCODE_Z)
            stroke.place = static_cast<char>('A' + (event.keysym.scancode - SDL_SCANCODE_A));
        break;
    }
    stroke.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    stroke.shortcut_modifier = (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
    // Ctrl on its own, Shift aside: Ctrl+Alt+C sets shortcut_modifier but not command.
    stroke.command = (event.keysym.mod & KMOD_CTRL) != 0 && (event.keysym.mod & (KMOD_ALT | KMOD_GUI)) == 0;
    stroke.repeat = event.repeat != 0;
    return scene_key(stroke, KeyHost::Window);
}

}
