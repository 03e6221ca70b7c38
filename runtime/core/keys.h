#pragma once

#include "input.h"

#include <optional>
#include <string_view>

namespace rt {

// A key that went down, as a backend reads it from its platform, before the
// scene's rules say what it is to the scene. A backend names the keys below
// by their caps and gives every other key as Other, with what it types and
// where it stands; the core says which letter, if any, that is.
struct KeyStroke {
    enum class Cap {
        Escape,
        Tab,
        Up,
        Down,
        Left,
        Right,
        // Enter, keypad Enter.
        Enter,
        Space,
        // A to Z: what the rules make of a key that stands for a letter
        // (key_letter); a backend gives it as Other.
        Letter,
        // Any other key.
        Other,
    };
    Cap cap = Cap::Other;
    // What the key types in the keyboard's layout, one Unicode character;
    // 0 for a key that types none (or more than one).
    char32_t typed = 0;
    // The Latin letter at the key's place on a US keyboard, 'A' to 'Z',
    // whatever the layout; 0 for a key elsewhere.
    char place = 0;
    bool shift = false;
    // Ctrl, Alt and Meta (the Windows or Command key).
    bool shortcut_modifier = false;
    // Of those, the one the platform's own commands are held with, alone:
    // Ctrl (Command in a browser on a Mac). Set with shortcut_modifier.
    bool command = false;
    // The key is held and the platform repeats it.
    bool repeat = false;
};

// The Latin letter a key stands for, in capitals; 0 for none. A key that
// types a Latin letter is that letter, wherever the layout puts it (Q on a
// French keyboard is where A is on a US one). A key that types a letter of
// another script (Cyrillic, Greek, ...) is the letter at its place, so that
// every layout can choose every letter. Keys that type digits or
// punctuation stay what they are, letters of no layout.
char key_letter(const KeyStroke&);

// Where the keys are read: a window of the program's own, or a page in a
// browser, which keeps the keys that close a tab or the browser itself.
enum class KeyHost {
    Window,
    Page,
};

// Which keys reach the scene, and as what, for every backend: Escape always;
// the desktop's own commands with the command key alone, C copying
// everywhere, Q and W closing the window but not the page, which leaves
// them to the browser; other keys held with Ctrl, Alt or Meta never, as
// they belong to the desktop or the browser; Tab (with Shift, BackTab), the
// arrows, Enter and Space (pressing) and the letters. Moving the focus
// repeats while its key is held; pressing and the commands do not, so a
// held Enter cannot run through suggestions and restarts.
std::optional<InputEvent> scene_key(const KeyStroke&, KeyHost);

// The one character of a UTF-8 text, or 0 if it holds none, more than one
// or bytes that are not UTF-8.
char32_t only_character(std::string_view utf8);

}
