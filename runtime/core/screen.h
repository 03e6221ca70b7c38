#pragma once

#include "geometry.h"

namespace rt {

// The window that the scene is shown in, as far as the program may know it:
// its shape, and the scene's size, which the program may change while it
// runs (the view follows at once; see view.h).
class Screen {
public:
    virtual ~Screen() = default;

    // The window's width and height in the backend's own units (window
    // pixels, CSS pixels): what they tell is the window's shape.
    virtual Size window_size() const = 0;
    // The scene's size: pointer positions are mapped with the new size from
    // now on, and the next frame is drawn whole at it.
    virtual void set_scene_size(Size) = 0;
    virtual Size scene_size() const = 0;
};

}
