#pragma once

#include "state.h"

#include "runtime/core/kind.h"
#include "runtime/core/kind_registry.h"

namespace corvella::app {

namespace kinds {

inline constexpr rt::Kind obj_control { "obj_control" };
inline constexpr rt::Kind obj_trademarkNav { "obj_trademarkNav" };

}

// The kinds of the layers above that the controller creates at every scene
// start, and whose places its texts follow; the program hands them down.
struct MainScreenKinds {
    rt::Kind gender_button;
    rt::Kind letter_button;
    rt::Kind generate_button;
    rt::Kind name_store;
};

// Registers the controller, which gives `state` its starting values, and the
// maker mark.
void register_kinds(rt::KindRegistry&, State& state, const MainScreenKinds&);

}
