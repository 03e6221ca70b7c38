#pragma once

#include "runtime/core/geometry.h"

#include <string_view>

namespace rt {
class Scene;
}

namespace corvella::names {

// The heart of a Generate press: with no suggestion shown it shows one;
// with one shown it requests a scene restart, which takes effect once the
// press has been handled and so also clears the suggestion made here.
// The caller, the Generate button standing at `generate`, moves the buttons
// to the default layout before and closes the panels after.
void show_or_restart(rt::Scene&, rt::Point generate);

}
