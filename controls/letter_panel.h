#pragma once

#include "controls_kinds.h"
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
    rt::Kind kind;
    std::string_view caption;
    int codec;
};

inline constexpr int RandomLetterCodec = -1;

// The 27 options differ only in these values; each is an element kind of its
// own.
inline constexpr std::array<LetterChoice, 27> LetterChoices { {
    { kinds::btn_A, "A", 0 },
    { kinds::btn_B, "B", 1 },
    { kinds::btn_C, "C", 2 },
    { kinds::btn_D, "D", 3 },
    { kinds::btn_E, "E", 4 },
    { kinds::btn_F, "F", 5 },
    { kinds::btn_G, "G", 6 },
    { kinds::btn_H, "H", 7 },
    { kinds::btn_I, "I", 8 },
    { kinds::btn_J, "J", 9 },
    { kinds::btn_K, "K", 10 },
    { kinds::btn_L, "L", 11 },
    { kinds::btn_M, "M", 12 },
    { kinds::btn_N, "N", 13 },
    { kinds::btn_O, "O", 14 },
    { kinds::btn_P, "P", 15 },
    { kinds::btn_Q, "Q", 16 },
    { kinds::btn_R, "R", 17 },
    { kinds::btn_S, "S", 18 },
    { kinds::btn_T, "T", 19 },
    { kinds::btn_U, "U", 20 },
    { kinds::btn_V, "V", 21 },
    { kinds::btn_W, "W", 22 },
    { kinds::btn_X, "X", 23 },
    { kinds::btn_Y, "Y", 24 },
    { kinds::btn_Z, "Z", 25 },
    { kinds::btn_noPreference, app::LetterNoPreference, RandomLetterCodec },
} };

// An option of the letter panel: btn_A to btn_Z or btn_noPreference.
class LetterOption final : public OptionButton {
public:
    LetterOption(app::State&, const LetterChoice&);
    void on_press() override;
    void on_describe(rt::Describer&) const override;

private:
    app::State& m_state;
    const LetterChoice& m_choice;
};

// The 27 options in rows below the letter button at `letter`; the
// keyboard focus goes to the option of the current letter choice.
void create_letter_options(rt::Scene&, rt::Point letter, const app::State&);
void remove_letter_options(rt::Scene&);
// Moves the options there are to their places below the letter button at `letter`.
void place_letter_options(rt::Scene&, rt::Point letter);
void register_letter_options(rt::KindRegistry&, app::State&);

}
