#pragma once

#include "geometry.h"

namespace rt {

// The screen as the program chooses how to show the scene on it.
struct ScreenMetrics {
    // The window's width and height in logical pixels: CSS pixels on the
    // page, which the browser's zoom makes fewer; on the desktop the
    // window's pixels over the desktop's scale.
    double width = 0;
    double height = 0;
    // Whether the user points with a finger (a phone, a tablet).
    bool touch = false;
    // The smallest text the user has asked to read, in logical pixels (the
    // browser's default font size); 0 where the platform says none.
    double least_text = 0;
    friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

// The window that the scene is shown in, as far as the program may know it,
// and the scene's size, which the program may change while it runs (the
// view follows at once; see view.h).
class Screen {
public:
    virtual ~Screen() = default;

    virtual ScreenMetrics metrics() const = 0;
    // The scene's size, and the least scale it is to be shown at, in logical
    // pixels per scene pixel (0 for none): where the window is too short to
    // show it whole at that scale, a backend that can scroll (the page)
    // makes its surface taller than the window and scrolls, as
    // View::surface_for() says; one that cannot fits it into the window.
    // Pointer positions are mapped with the new size from now on, and the
    // next frame is drawn whole at it.
    virtual void set_scene(Size size, double least_scale) = 0;
    virtual Size scene_size() const = 0;
};

}
