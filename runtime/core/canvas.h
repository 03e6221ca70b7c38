#pragma once

#include "assets.h"
#include "draw_list.h"
#include "geometry.h"

#include <optional>
#include <string_view>

namespace rt {

// The drawing surface that a frame is drawn on. Positions are in scene
// pixels. The calls of a frame are kept in a DrawList, which end_frame()
// hands to the backend to show; a new call is one more DrawCall with its
// fields (draw_list.h), a method here and each backend's placing and drawing
// of it (the page's in runtime/page/canvas_calls.js).
class Canvas {
public:
    virtual ~Canvas() = default;

    void begin_frame() { m_frame.calls.clear(); }
    void fill(Color color) { add(FillCall { color }); }
    // Draws frame `frame` of the strip with its top left corner at `at`.
    void draw_image(const ImageAsset& image, int frame, Point at) { add(ImageCall { &image, frame, at }); }
    // Draws one line of text; `at.y` is the top of the line and `at.x` its
    // left end, centre or right end as `align` says. A halo does not move
    // the glyphs: the line stands where it stands without one. An empty
    // line draws nothing.
    void draw_text(std::string_view text, const FontAsset& font, Color color, Align align, Point at, std::optional<Halo> halo)
    {
        if (!text.empty())
            add(TextCall { std::string(text), &font, color, align, at, halo });
    }
    // Draws the outline of `rect`, `width` pixels wide, inside its edges; an
    // empty rectangle or a width below 1 draws nothing.
    void draw_outline(Rect rect, Color color, int width)
    {
        if (!rect.empty() && width > 0)
            add(OutlineCall { rect, color, width });
    }
    // Shows the finished frame.
    void end_frame() { show(m_frame); }

protected:
    // The backend's drawing: puts the frame on its screen.
    virtual void show(const DrawList& frame) = 0;

private:
    // Each call is built whole and then moved in: GCC 12 sees a string it
    // takes for uninitialised when a variant is made from a temporary of
    // another type.
    template<typename Call>
    void add(Call&& call)
    {
        m_frame.calls.emplace_back(std::in_place_type<std::decay_t<Call>>, std::forward<Call>(call));
    }

    DrawList m_frame;
};

}
