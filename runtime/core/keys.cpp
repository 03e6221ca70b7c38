/*
 * Maps a backend's key stroke to an input event through a table with one row per cap.
 */
#include "keys.h"

namespace rt {

namespace {

struct Rule {
    KeyStroke::Cap cap;
    Key key;
    bool repeats;
};

constexpr Rule rules[] {
    { KeyStroke::Cap::Tab, Key::Tab, true },
    { KeyStroke::Cap::Up, Key::Up, true },
    { KeyStroke::Cap::Down, Key::Down, true },
    { KeyStroke::Cap::Left, Key::Left, true },
    { KeyStroke::Cap::Right, Key::Right, true },
    { KeyStroke::Cap::Enter, Key::Press, false },
    { KeyStroke::Cap::Space, Key::Press, false },
    { KeyStroke::Cap::Letter, Key::Letter, false },
};

}

std::optional<InputEvent> scene_key(const KeyStroke& stroke)
{
    // Tested before modifiers and repeats, so Ctrl+Escape or a held Escape still gets through.
    if (stroke.cap == KeyStroke::Cap::Escape)
        return InputEvent { InputEvent::Type::Escape };
    if (stroke.shortcut_modifier)
        return std::nullopt;
    for (const Rule& rule : rules) {
        // A repeated Enter fails its own row and matches no later one, so it ends in the empty
        // result.
        if (rule.cap != stroke.cap || (stroke.repeat && !rule.repeats))
            continue;
        KeyPress press { rule.key };
        if (rule.key == Key::Tab && stroke.shift)
            press.key = Key::BackTab;
        if (rule.key == Key::Letter) {
            // A lowercase letter is refused, not converted; the backend must pass 'A' to 'Z'.
            if (stroke.letter < 'A' || stroke.letter > 'Z')
                return std::nullopt;
            press.letter = stroke.letter;
        }
        return InputEvent { InputEvent::Type::Key, {}, press };
    }
    return std::nullopt;
}

}
