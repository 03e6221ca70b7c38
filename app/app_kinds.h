#pragma once

#include "runtime/core/kind_registry.h"

namespace corvella::app {

// Registers the controller and the maker mark.
void register_kinds(rt::KindRegistry&);

}
