#pragma once

#include "runtime/core/kind_registry.h"

namespace corvella::controls {

// Registers the three main buttons and the options of both panels.
void register_kinds(rt::KindRegistry&);

}
