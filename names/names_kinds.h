#pragma once

#include "runtime/core/kind_registry.h"

namespace corvella::names {

// Registers the name store and the suggestion.
void register_kinds(rt::KindRegistry&);

}
