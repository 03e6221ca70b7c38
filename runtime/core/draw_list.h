#pragma once

#include "assets.h"
#include "geometry.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

    template<typename Each>
    void fields(Each&& each) const
    {
        each("colour", color);
        each("width", width);
    }
    friend bool operator==(const Halo&, const Halo&) = default;
};

inline constexpr std::optional<Halo> NoHalo = std::nullopt;

// The calls a frame makes on the canvas (canvas.h says what each draws), in
// scene pixels. Two calls are equal when they draw the same pixels; pictures
// and faces are told apart by their asset.
//
// Each call has a name and lists its fields, by name and in order, for
// fields(): what it is written as for another language (draw_record.h), the
// page's script and the page's first frame among them. A field is a number,
// a colour, a point, a rectangle, an alignment, a text, a picture or a face
// (by its name), or an optional Halo.
struct FillCall {
    Color color;

    static constexpr std::string_view name = "fill";
    template<typename Each>
    void fields(Each&& each) const
    {
        each("colour", color);
    }
    friend bool operator==(const FillCall&, const FillCall&) = default;
};

struct ImageCall {
    const ImageAsset* image = nullptr;
    int frame = 0;
    Point at;

    static constexpr std::string_view name = "image";
    template<typename Each>
    void fields(Each&& each) const
    {
        each("image", image);
        each("frame", frame);
        each("at", at);
    }
    friend bool operator==(const ImageCall&, const ImageCall&) = default;
};

struct TextCall {
    std::string text;
    const FontAsset* font = nullptr;
    Color color;
    Align align = Align::Left;
    Point at;
    std::optional<Halo> halo;

    static constexpr std::string_view name = "text";
    template<typename Each>
    void fields(Each&& each) const
    {
        each("text", text);
        each("font", font);
        each("colour", color);
        each("align", align);
        each("at", at);
        each("halo", halo);
    }
    friend bool operator==(const TextCall&, const TextCall&) = default;
};

struct OutlineCall {
    Rect rect;
    Color color;
    int width = 0;

    static constexpr std::string_view name = "outline";
    template<typename Each>
    void fields(Each&& each) const
    {
        each("rect", rect);
        each("colour", color);
        each("width", width);
    }
    friend bool operator==(const OutlineCall&, const OutlineCall&) = default;
};

// A backend draws each alternative; std::visit with one overload per call
// makes a new call a compile error in every backend that does not draw it.
using DrawCall = std::variant<FillCall, ImageCall, TextCall, OutlineCall>;

// One function object of several, for std::visit over a DrawCall.
template<typename... Each>
struct Overloaded : Each... {
    using Each::operator()...;
};
template<typename... Each>
Overloaded(Each...) -> Overloaded<Each...>;

// One frame's calls, in order: what every backend is handed to show.
struct DrawList {
    std::vector<DrawCall> calls;

    // The calls of one kind, in order.
    template<typename Call>
    std::vector<Call> all() const
    {
        std::vector<Call> found;
        for (const DrawCall& call : calls) {
            if (auto match = std::get_if<Call>(&call))
                found.push_back(*match);
        }
        return found;
    }

    friend bool operator==(const DrawList&, const DrawList&) = default;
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

// The face of the largest text of `frame` that starts in `area` (its anchor
// point there, the edges included), or null: what a screen reader's mirror
// of the area sets its text in, so that it stands as large as it is drawn.
const FontAsset* text_face_within(const DrawList& frame, Rect area);

// A few rectangles that cover every one of `areas` clipped to `bounds`:
// overlapping or nearby ones are joined where that adds little area, so
// that each rectangle is worth its own pass over the frame's calls and its
// own transfer to the screen.
std::vector<Rect> cover_areas(std::vector<Rect> areas, Rect bounds);

// The frame that a backend has on its screen, and the box each of its calls
// covers there, in the backend's own pixels. A backend hands it each new
// frame and redraws what comes back: every call of the new frame, clipped to
// each rectangle, over black. The pixels are then those of the new frame
// drawn whole.
class ShownFrame {
public:
    // The pixels a call covers on the screen. A call that draws nothing
    // covers an empty box.
    using BoxOf = std::function<Rect(const DrawCall&)>;

    // Makes `next` the frame on the screen and returns where it differs from
    // the one before: nothing when the two lists are equal; all of `bounds`
    // for the first frame and after forget(); else the boxes of the calls
    // that pair_calls() leaves unpaired in either frame, put together by
    // cover_areas(). A paired call keeps its partner's box; `box_of` is
    // asked only for the others.
    std::vector<Rect> replace(const DrawList& next, Rect bounds, const BoxOf& box_of);
    // The next frame is drawn whole: the screen's pixels or their scale have
    // changed beneath the frame.
    void forget() { m_whole = true; }

    const DrawList& list() const { return m_list; }
    // The box of the i-th call of list().
    Rect box(std::size_t i) const { return m_boxes[i]; }

private:
    DrawList m_list;
    std::vector<Rect> m_boxes;
    bool m_whole = true;
};

}
