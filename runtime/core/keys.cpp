/*
 * Turns a key stroke read by a backend into the event that the scene acts on, or into nothing.
 * Escape is settled first, then the stroke is reduced to a cap and perhaps a letter. A stroke held
 * with a shortcut modifier is looked up among the commands and one without among the rules, so the
 * two tables never compete. The UTF-8 decoder stands apart and yields one character or 0.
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

char key_letter(const KeyStroke& stroke)
{
    const char32_t typed = stroke.typed;
    if (typed >= U'a' && typed <= U'z')
        return static_cast<char>('A' + (typed - U'a'));
    if (typed >= U'A' && typed <= U'Z')
        return static_cast<char>(typed);
    // Digits and ASCII punctuation lie below 0x80, as does the 0 of a key that types nothing, so
    // none of them falls back on its place.
    const bool other_script = typed >= 0x80;
    if (other_script && stroke.place >= 'A' && stroke.place <= 'Z')
        return stroke.place;
    return 0;
}

std::optional<InputEvent> scene_key(const KeyStroke& stroke, KeyHost host)
{
    if (stroke.cap == KeyStroke::Cap::Escape)
        return InputEvent { InputEvent::Type::Escape };
    const bool may_type = stroke.cap == KeyStroke::Cap::Other || stroke.cap == KeyStroke::Cap::Letter;
    const char letter = may_type ? key_letter(stroke) : 0;
    // A stroke that may type but stands for no letter ends up as Other, which no rule lists, so it
    // yields no event.
    const KeyStroke::Cap cap = letter ? KeyStroke::Cap::Letter : may_type ? KeyStroke::Cap::Other : stroke.cap;
    if (stroke.shortcut_modifier) {
        // Leaving here keeps a modified Tab, arrow or Enter from reaching the rules below.
        if (!stroke.command || stroke.shift || stroke.repeat || cap != KeyStroke::Cap::Letter)
            return std::nullopt;
        for (const Command& command : commands) {
            if (command.letter == letter && (host == KeyHost::Window || command.in_page))
                return InputEvent { command.type };
        }
        return std::nullopt;
    }
    for (const Rule& rule : rules) {
        if (rule.cap != cap || (stroke.repeat && !rule.repeats))
            continue;
        KeyPress press { rule.key };
        if (rule.key == Key::Tab && stroke.shift)
            press.key = Key::BackTab;
        if (rule.key == Key::Letter)
            press.letter = letter;
        return InputEvent { InputEvent::Type::Key, {}, press };
    }
    return std::nullopt;
}

char32_t only_character(std::string_view utf8)
{
    if (utf8.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || utf8.size() != length)
        return 0;
    // The mask strips the length bits from the lead byte, and each further byte adds six bits. For
    // C3 A9 the length is 2 and the mask 0x1F, so 0x03 is shifted to 0xC0 and joined with 0x29 to
    // give 0xE9.
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[i]);
        if ((next >> 6) != 0x2)
            return 0;
        character = character << 6 | (next & 0x3F);
    }
    // The shortest form only, and no surrogates.
    constexpr char32_t least[] { 0, 0, 0x80, 0x800, 0x10000 };
    if (character < least[length] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return 0;
    return character;
}

}
