#pragma once

#include "runtime/core/assets.h"
#include "runtime/core/geometry.h"

#include <string_view>

namespace corvella::assets {

// The box that a line of text in one of the program's two fonts is drawn
// in, in scene pixels, placed as Canvas::draw_text places the line: `at.y`
// its top, `at.x` its left end, centre or right end as `align` says. It is
// as high as the face's line and as wide as its characters' advances; the
// face's kerning is left out, so it may be a few pixels wider or narrower
// than the line as drawn. Throws std::invalid_argument for any other font.
rt::Rect text_box(const rt::FontAsset& font, std::string_view text, rt::Align align, rt::Point at);

}
