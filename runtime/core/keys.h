#pragma once

#include "input.h"

#include <optional>

namespace rt {

// A key that went down, as a backend reads it from its platform, before the
// scene's rules say what it is to the scene.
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
        // A to Z by what the key types in the keyboard's layout.
        Letter,
        // Any other key.
        Other,
    };
    Cap cap = Cap::Other;
    // 'A' to 'Z' for Cap::Letter.
    char letter = 0;
    bool shift = false;
    // Ctrl, Alt and Meta (the Windows or Command key).
    bool shortcut_modifier = false;
    // Of those, the one the platform's own commands are held with, alone:
    // Ctrl (Command in a browser on a Mac). Set with shortcut_modifier.
    bool command = false;
    // The key is held and the platform repeats it.
    bool repeat = false;
};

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

}
