#pragma once

#include "assets.h"
#include "geometry.h"

#include <string_view>

namespace rt {

// The drawing surface that a frame is drawn on. Positions are in scene pixels.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void begin_frame() = 0;
    virtual void fill(Color) = 0;
    // Draws frame `frame` of the strip with its top left corner at `at`.
    virtual void draw_image(const ImageAsset&, int frame, Point at) = 0;
    // Draws one line of text; `at.y` is the top of the line and `at.x` its
    // left end, centre or right end as `align` says.
    virtual void draw_text(std::string_view text, const FontAsset&, Color, Align, Point at) = 0;
    // Shows the finished frame.
    virtual void end_frame() = 0;
};

}
