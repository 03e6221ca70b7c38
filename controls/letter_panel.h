#pragma once

#include "option_button.h"

#include "app/state.h"

#include "runtime/core/geometry.h"
#include "runtime/core/kind_registry.h"

#include <array>
#include <string_view>

namespace rt {
class Scene;
}

namespace corvella::controls {

// One letter option: its kind, caption (also the `Letter` text it sets) and
// grid column; the options stand in the panel in the order of the table
// (app/layout.h). A codec of -1 is drawn at random at the press. The key of a letter presses
// its option; No Preference has none.
struct LetterChoice {
    std::string_view kind;
    std::string_view caption;
    int codec;
};

inline constexpr int RandomLetterCodec = -1;

// The 27 options differ only in these values; each is an element kind of its
// own.
inline constexpr std::array<LetterChoice, 27> LetterChoices { {
    { "btn_A", "A", 0 },
    { "btn_B", "B", 1 },
    { "btn_C", "C", 2 },
    { "btn_D", "D", 3 },
    { "btn_E", "E", 4 },
    { "btn_F", "F", 5 },
    { "btn_G", "G", 6 },
    { "btn_H", "H", 7 },
    { "btn_I", "I", 8 },
    { "btn_J", "J", 9 },
    { "btn_K", "K", 10 },
    { "btn_L", "L", 11 },
    { "btn_M", "M", 12 },
    { "btn_N", "N", 13 },
    { "btn_O", "O", 14 },
    { "btn_P", "P", 15 },
    { "btn_Q", "Q", 16 },
    { "btn_R", "R", 17 },
    { "btn_S", "S", 18 },
    { "btn_T", "T", 19 },
    { "btn_U", "U", 20 },
    { "btn_V", "V", 21 },
    { "btn_W", "W", 22 },
    { "btn_X", "X", 23 },
    { "btn_Y", "Y", 24 },
    { "btn_Z", "Z", 25 },
    { "btn_noPreference", app::LetterNoPreference, RandomLetterCodec },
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

// The 27 options in rows below the letter button at `letter`; the
// keyboard focus goes to the option of the current letter choice.
void create_letter_options(rt::Scene&, rt::Point letter);
void remove_letter_options(rt::Scene&);
// Moves the options there are to their places below the letter button at `letter`.
void place_letter_options(rt::Scene&, rt::Point letter);
bool letter_panel_open(const rt::Scene&);
void register_letter_options(rt::KindRegistry&);

}
