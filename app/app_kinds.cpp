/*
 * Binds each kind to what builds its element.
 */
#include "app_kinds.h"

#include "obj_control.h"
#include "obj_trademarkNav.h"

namespace corvella::app {

// The controller's texts stand over the main buttons.
constexpr int controller_layer = 10;

void register_kinds(rt::KindRegistry& registry, State& state, const MainScreenKinds& main_screen)
{
    // Holds `state` by reference, so it must outlive this maker; `main_screen` is copied.
    registry.add(kinds::obj_control, [&state, main_screen] { return std::make_unique<obj_control>(state, main_screen); }, controller_layer);
    registry.add<obj_trademarkNav>(kinds::obj_trademarkNav);
}

}
