#pragma once

#include <array>
#include <cstdint>

namespace corvella::assets {

// What the box of a line of text needs of a face, in the face's own units:
// the em, the line's extent above and below the baseline (the descender
// negative), and the advance of each character from U+0020 to U+00FF; a
// character the face lacks, or any other, advances as the glyph drawn for it
// (`missing`). tools/make-font-metrics writes them from the faces at build
// time.
struct FaceMetrics {
    static constexpr char32_t first = 0x20;
    static constexpr char32_t last = 0xFF;

    int units_per_em;
    int ascender;
    int descender;
    int missing;
    std::array<std::uint16_t, last - first + 1> advances;
};

}
