#pragma once

#include "geometry.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace rt {

// An image strip embedded in the program, its frames side by side, frame 0
// at the left. The build decodes each picture into a pixel block, so drawing
// it takes no decoder and no time at start:
//
//   "CVPIXEL1"                     8 bytes
//   width, height                  4 bytes each, little-endian
//   width x height pixels          4 bytes each, B G R A, rows from the top,
//                                  alpha not premultiplied
//
// The frame size follows from the block's own width and frame count, so the
// picture is the one place that says how large it is.
struct ImageAsset {
    std::string_view name;
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    int frames = 1;
    // The point of a frame that stands at an element's position.
    Point origin {};

    std::span<const unsigned char> bytes() const { return { begin, end }; }
    // The size of the whole strip, or 0 x 0 if the bytes are no pixel block.
    Size size() const;
    // The size of one frame, or 0 x 0 if the strip does not divide into them.
    Size frame_size() const;
    // The pixels after the header; empty if the bytes are no pixel block.
    std::span<const unsigned char> pixels() const;
};

// Whether a face's glyphs are fitted to the pixel grid. That sharpens small
// text; large text gains nothing visible, and fitting a face's first glyphs
// runs its hinting programs, which costs time at start.
enum class Hinting {
    On,
    Off,
};

// A TrueType face embedded in the program, at one size in pixels.
struct FontAsset {
    std::string_view name;
    const unsigned char* begin = nullptr;
    const unsigned char* end = nullptr;
    int pixel_size = 12;
    Hinting hinting = Hinting::On;

    std::span<const unsigned char> bytes() const { return { begin, end }; }
};

// What a face's own tables say of its lines: the units of its em and the
// height of its ascent above the baseline in them ('head' and 'hhea').
struct FaceMetrics {
    int units_per_em = 0;
    int ascender = 0;
};

// None if the bytes are no TrueType face with those tables.
std::optional<FaceMetrics> face_metrics(std::span<const unsigned char> face);

inline constexpr std::size_t pixel_block_header = 16;

// Width and height of a pixel block; 0 x 0 if the bytes are none, or fewer
// or more than the header promises.
Size pixel_block_size(std::span<const unsigned char> block);

// A pixel block of the given size around B G R A pixels (as many as the size
// asks for; missing ones are transparent).
std::vector<unsigned char> make_pixel_block(Size, std::span<const unsigned char> pixels);

}
