/*
 * Reads a picture's size from the first 24 bytes of its PNG data, without decoding it, and splits
 * the width into frames.
 */
#include "assets.h"

#include <array>
#include <algorithm>

namespace rt {

namespace {

constexpr std::array<unsigned char, 8> png_signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

// A value of 0x80000000 or more comes out negative, which png_size rejects along with zero.
int read_be32(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<int>((static_cast<unsigned>(bytes[at]) << 24) | (static_cast<unsigned>(bytes[at + 1]) << 16)
        | (static_cast<unsigned>(bytes[at + 2]) << 8) | static_cast<unsigned>(bytes[at + 3]));
}

}

Size png_size(std::span<const unsigned char> png)
{
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4).
    if (png.size() < 24 || !std::equal(png_signature.begin(), png_signature.end(), png.begin()))
        return {};
    if (png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R')
        return {};
    int width = read_be32(png, 16);
    int height = read_be32(png, 20);
    if (width <= 0 || height <= 0)
        return {};
    return { width, height };
}

Size ImageAsset::frame_size() const
{
    Size whole = png_size(bytes());
    // Testing frames first keeps the remainder from dividing by zero; a width of 100 with 3 frames
    // gives 0 x 0.
    if (frames <= 0 || whole.width % frames != 0)
        return {};
    return { whole.width / frames, whole.height };
}

}
