#pragma once

#include "assets.h"
#include "geometry.h"

#include <optional>
#include <string_view>

namespace rt {

// A dark outline all round each glyph of a text, under the glyphs, so that a
// light text stays legible on a light background. It is no shadow: it
// reaches equally far on every side.
struct Halo {
    Color color;
    // How far it reaches beyond the edges of the glyphs, in scene pixels.
    // A backend scales it with the text and draws at least one of its own
    // pixels.
    float width = 1.0f;
    friend bool operator==(const Halo&, const Halo&) = default;
};

inline constexpr std::optional<Halo> NoHalo = std::nullopt;

// The drawing surface that a frame is drawn on. Positions are in scene pixels.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void begin_frame() = 0;
    virtual void fill(Color) = 0;
    // Draws frame `frame` of the strip with its top left corner at `at`.
    virtual void draw_image(const ImageAsset&, int frame, Point at) = 0;
    // Draws one line of text; `at.y` is the top of the line and `at.x` its
    // left end, centre or right end as `align` says. A halo does not move
    // the glyphs: the line stands where it stands without one.
    virtual void draw_text(std::string_view text, const FontAsset&, Color, Align, Point at, std::optional<Halo>) = 0;
    // Draws the outline of `rect`, `width` pixels wide, inside its edges.
    virtual void draw_outline(Rect rect, Color, int width) = 0;
    // Shows the finished frame.
    virtual void end_frame() = 0;
};

}
