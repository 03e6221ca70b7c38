#pragma once

#include "app/state.h"
#include "runtime/core/kind.h"
#include "runtime/core/kind_registry.h"

namespace corvella::names {

namespace kinds {

inline constexpr rt::Kind arrayNames { "arrayNames" };
inline constexpr rt::Kind obj_name { "obj_name" };

}

// Registers the name store and the suggestion, which reads the choices of
// `state` and stands under the Generate button of the kind given.
void register_kinds(rt::KindRegistry&, const app::State& state, rt::Kind generate_button);

}
