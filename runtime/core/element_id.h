#pragma once

#include <cstdint>

namespace rt {

// Names one element for as long as the program runs: the scene gives each
// element made a new one and never gives it again, so that an id kept
// across a handler, or by a screen reader, finds its element or none.
using ElementId = std::uint64_t;

}
