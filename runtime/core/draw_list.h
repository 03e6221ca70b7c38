#pragma once

#include "assets.h"
#include "canvas.h"
#include "geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace rt {

// One call that a frame made on the canvas, and the window pixels it covers.
// A window backend keeps the calls of the frame on the screen, so that the
// next frame needs to redraw only where the two differ.
struct DrawCall {
    enum class Kind {
        Fill,
        Image,
        Text,
        Outline,
    };
    Kind kind = Kind::Fill;
    Color color {};
    const ImageAsset* image = nullptr;
    int frame = 0;
    const FontAsset* font = nullptr;
    std::string text;
    Align align = Align::Left;
    std::optional<Halo> halo;
    Point at {};
    // The outline's rectangle and width, in scene pixels.
    Rect rect {};
    int width = 0;
    // In window pixels. It follows from the rest and the window's scale, so
    // it takes no part in comparing two calls.
    Rect box {};

    bool same_as(const DrawCall& other) const;
};

// Pairs the calls of `after` with equal calls of `before`, keeping their
// order in both lists. Returns, for each call of `after`, the index of its
// partner in `before`, or -1 when it has none.
//
// Why pairs in order: a pixel that no unpaired call of either list covers is
// drawn by the same calls in the same order in both frames, so it is
// unchanged. The pairing is a longest common subsequence of the two lists
// once their common start and end are set aside; where that middle part is
// too long for it, nothing in the middle is paired, which only redraws more.
std::vector<int> pair_calls(const std::vector<DrawCall>& before, const std::vector<DrawCall>& after);

// A few rectangles that cover every one of `areas` clipped to `bounds`:
// overlapping or nearby ones are joined where that adds little area, so
// that each rectangle is worth its own pass over the frame's calls and its
// own transfer to the screen.
std::vector<Rect> cover_areas(std::vector<Rect> areas, Rect bounds);

}
