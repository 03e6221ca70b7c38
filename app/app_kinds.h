#pragma once

#include "runtime/kind_registry.h"

namespace corvella::app {

// Registers the controller and the maker mark.
void register_kinds(rt::KindRegistry&);

}
