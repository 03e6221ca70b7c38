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

// One gender option: its kind, caption (also the `Gender` text it sets),
// grid row, and the letter key that presses it; a row of -1 is drawn at
// random at the press.
struct GenderChoice {
    rt::Kind kind;
    std::string_view caption;
    int codec;
    char key;
};

inline constexpr int RandomCodec = -1;

inline constexpr std::array<GenderChoice, 3> GenderChoices { {
    { kinds::btn_male, app::GenderMale, 0, 'M' },
    { kinds::btn_female, app::GenderFemale, 1, 'F' },
    { kinds::btn_neutral, app::GenderUndetermined, RandomCodec, 'U' },
} };

// An option of the gender panel: btn_male, btn_female or btn_neutral.
class GenderOption final : public OptionButton {
public:
    GenderOption(app::State&, const GenderChoice&);
    void on_press() override;
    void on_describe(rt::Describer&) const override;

private:
    app::State& m_state;
    const GenderChoice& m_choice;
};

// The three options below the gender button at `gender`, 32 pixels apart;
// the keyboard focus goes to the option of the current gender.
void create_gender_options(rt::Scene&, rt::Point gender, const app::State&);
void remove_gender_options(rt::Scene&);
// Moves the options there are to their places below the gender button at `gender`.
void place_gender_options(rt::Scene&, rt::Point gender);
void register_gender_options(rt::KindRegistry&, app::State&);

}
