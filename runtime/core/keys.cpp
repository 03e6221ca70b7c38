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

// The letters held with the command key alone (without Shift).
struct Command {
    char letter;
    InputEvent::Type type;
    bool in_page;
};

constexpr Command commands[] {
    { 'C', InputEvent::Type::Copy, true },
    { 'Q', InputEvent::Type::Quit, false },
    { 'W', InputEvent::Type::Quit, false },
};

}

std::optional<InputEvent> scene_key(const KeyStroke& stroke, KeyHost host)
{
    if (stroke.cap == KeyStroke::Cap::Escape)
        return InputEvent { InputEvent::Type::Escape };
    if (stroke.shortcut_modifier) {
        if (!stroke.command || stroke.shift || stroke.repeat || stroke.cap != KeyStroke::Cap::Letter)
            return std::nullopt;
        for (const Command& command : commands) {
            if (command.letter == stroke.letter && (host == KeyHost::Window || command.in_page))
                return InputEvent { command.type };
        }
        return std::nullopt;
    }
    for (const Rule& rule : rules) {
        if (rule.cap != stroke.cap || (stroke.repeat && !rule.repeats))
            continue;
        KeyPress press { rule.key };
        if (rule.key == Key::Tab && stroke.shift)
            press.key = Key::BackTab;
        if (rule.key == Key::Letter) {
            if (stroke.letter < 'A' || stroke.letter > 'Z')
                return std::nullopt;
            press.letter = stroke.letter;
        }
        return InputEvent { InputEvent::Type::Key, {}, press };
    }
    return std::nullopt;
}

}
