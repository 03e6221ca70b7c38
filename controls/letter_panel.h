#pragma once

#include "option_button.h"

#include "runtime/core/geometry.h"
#include "runtime/core/kind_registry.h"

#include <array>
#include <string_view>

namespace rt {
class Scene;
}

namespace corvella::controls {

// One letter option: its kind, caption (also the `Letter` text it sets),
// grid column, and place in the panel (row 0 or 1, column from the left).
// A codec of -1 is drawn at random at the press. The key of a letter presses
// its option; No Preference has none.
struct LetterChoice {
    std::string_view kind;
    std::string_view caption;
    int codec;
    int row;
    int column;
};

inline constexpr int RandomLetterCodec = -1;

// The 27 options differ only in these values; each is an element kind of its
// own.
inline constexpr std::array<LetterChoice, 27> LetterChoices { {
    { "btn_A", "A", 0, 0, 0 },
    { "btn_B", "B", 1, 0, 1 },
    { "btn_C", "C", 2, 0, 2 },
    { "btn_D", "D", 3, 0, 3 },
    { "btn_E", "E", 4, 0, 4 },
    { "btn_F", "F", 5, 0, 5 },
    { "btn_G", "G", 6, 0, 6 },
    { "btn_H", "H", 7, 0, 7 },
    { "btn_I", "I", 8, 0, 8 },
    { "btn_J", "J", 9, 0, 9 },
    { "btn_K", "K", 10, 0, 10 },
    { "btn_L", "L", 11, 0, 11 },
    { "btn_M", "M", 12, 0, 12 },
    { "btn_N", "N", 13, 0, 13 },
    { "btn_O", "O", 14, 0, 14 },
    { "btn_P", "P", 15, 0, 15 },
    { "btn_Q", "Q", 16, 1, 0 },
    { "btn_R", "R", 17, 1, 1 },
    { "btn_S", "S", 18, 1, 2 },
    { "btn_T", "T", 19, 1, 3 },
    { "btn_U", "U", 20, 1, 4 },
    { "btn_V", "V", 21, 1, 5 },
    { "btn_W", "W", 22, 1, 6 },
    { "btn_X", "X", 23, 1, 7 },
    { "btn_Y", "Y", 24, 1, 8 },
    { "btn_Z", "Z", 25, 1, 9 },
    { "btn_noPreference", "No Preference", RandomLetterCodec, 1, 10 },
} };

// An option of the letter panel: btn_A to btn_Z or btn_noPreference.
class LetterOption final : public OptionButton {
public:
    explicit LetterOption(const LetterChoice&);
    void on_press() override;
    void on_describe(rt::Describer&) const override;

private:
    const LetterChoice& m_choice;
};

// The 27 options in two rows below the letter button at `letter`; the
// keyboard focus goes to the option of the current letter choice.
void create_letter_options(rt::Scene&, rt::Point letter);
void remove_letter_options(rt::Scene&);
bool letter_panel_open(const rt::Scene&);
void register_letter_options(rt::KindRegistry&);

}
