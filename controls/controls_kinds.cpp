/*
 * Ties each kind of control to a factory that makes its element, directly for the main buttons and
 * through the panels' tables for the options.
 */
#include "controls_kinds.h"

#include "btn_gender.h"
#include "btn_generate.h"
#include "btn_letter.h"
#include "gender_panel.h"
#include "letter_panel.h"

namespace corvella::controls {

void register_kinds(rt::KindRegistry& registry, app::State& state)
{
    // The factories hold `state` by reference, so it must outlive the registry.
    registry.add(kinds::btn_gender, [&state] { return std::make_unique<btn_gender>(state); });
    registry.add(kinds::btn_letter, [&state] { return std::make_unique<btn_letter>(state); });
    registry.add(kinds::btn_generate, [&state] { return std::make_unique<btn_generate>(state); });
    register_gender_options(registry, state);
    register_letter_options(registry, state);
}

}
