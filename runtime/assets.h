#pragma once

#include "geometry.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace rt {

// An image strip embedded in the program: a PNG whose frames stand side by
// side, frame 0 at the left. The frame size is read from the PNG header, so
// the picture itself is the one place that says how large it is.
struct ImageAsset {
    std::string_view name;
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    int frames = 1;
    // The point of a frame that stands at an element's position.
    Point origin {};

    std::span<const unsigned char> bytes() const { return { begin, end }; }
    // The size of one frame, or 0 x 0 if the bytes are no PNG.
    Size frame_size() const;
};

// A TrueType face embedded in the program, at one size in pixels.
struct FontAsset {
    std::string_view name;
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    int pixel_size = 12;

    std::span<const unsigned char> bytes() const { return { begin, end }; }
};

// Reads width and height from the IHDR chunk of a PNG; 0 x 0 if it is none.
Size png_size(std::span<const unsigned char> png);

}
