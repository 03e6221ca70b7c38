/*
 * Words, places, announces and copies the suggestion. Nothing but the last announced line is
 * stored: the name comes from the grid and the place from the Generate button each time they are
 * needed. When that button has no position in the scene, the suggestion is neither drawn,
 * announced nor copied, and its area is empty.
 */
#include "obj_name.h"

#include "generate_cycle.h"
#include "name_lists.h"

#include "app/layout.h"
#include "app/look.h"
#include "assets/assets.h"
#include "assets/text_box.h"
#include "runtime/core/canvas.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

#include <algorithm>

namespace corvella::names {

namespace {

constexpr std::string_view Opening = "What about";

}

std::string obj_name::suggestion_line() const
{
    return std::string(Opening) + " " + current_suggestion(m_state) + "?";
}

void obj_name::on_update()
{
    // Said only while it is shown, which needs the Generate button.
    if (!scene().position_of(m_generate_button))
        return;
    std::string line = suggestion_line();
    // Updates run again and again, so without this comparison the same line would be announced
    // each time.
    if (line != m_announced) {
        m_announced = std::move(line);
        scene().announce(m_announced);
    }
}

void obj_name::on_copy()
{
    // Only while it is shown.
    if (!scene().position_of(m_generate_button))
        return;
    // The name alone goes to the clipboard, without the words around it; the other two texts
    // report success and failure.
    const std::string name = current_suggestion(m_state);
    scene().copy_text(name, "Copied " + name + ".", "Could not copy " + name + ".");
}

rt::Rect obj_name::hit_area() const
{
    auto generate = scene().position_of(m_generate_button);
    if (!generate)
        return {};
    // The box the line is drawn in, or both lines where it breaks.
    const app::layout::Arrangement& place = app::layout::current();
    // The same point as in on_draw(); the two must change together, or the focus ring and the
    // pointer area would leave the text.
    const rt::Point at { place.suggestion_centre, generate->y + place.suggestion_text_offset };
    const rt::FontAsset& font = assets::font_BabyBumpTwentyFour;
    // A step of 0 stands for an arrangement that keeps the suggestion on one line.
    if (place.suggestion_line_step == 0)
        return assets::text_box(font, suggestion_line(), rt::Align::Center, at);
    const rt::Rect opening = assets::text_box(font, Opening, rt::Align::Center, at);
    const rt::Rect name = assets::text_box(font, current_suggestion(m_state) + "?", rt::Align::Center, { at.x, at.y + place.suggestion_line_step });
    const int left = std::min(opening.x, name.x);
    // The smallest box round both lines. If the opening spans x 100 to 180 and the name 70 to 210,
    // left is 70 and the width 210 - 70 = 140. The height runs from the top of the opening to the
    // bottom of the name, the gap between them included.
    return { left, opening.y, std::max(opening.x + opening.width, name.x + name.width) - left, name.y + name.height - opening.y };
}

void obj_name::on_describe(rt::Describer& describer) const
{
    // An empty area means there is no Generate button to stand under, so a reader is not told of a
    // line that is not drawn.
    if (!hit_area().empty())
        describer.element(rt::Role::Text, suggestion_line());
}

void obj_name::on_draw(rt::Canvas& canvas) const
{
    auto generate = scene().position_of(m_generate_button);
    if (!generate)
        return;
    const app::layout::Arrangement& place = app::layout::current();
    const rt::Point at { place.suggestion_centre, generate->y + place.suggestion_text_offset };
    if (place.suggestion_line_step == 0) {
        canvas.draw_text(suggestion_line(), assets::font_BabyBumpTwentyFour, rt::White, rt::Align::Center, at, app::look::TitleHalo);
        return;
    }
    // Too narrow a scene for the longest names on one line.
    canvas.draw_text(Opening, assets::font_BabyBumpTwentyFour, rt::White, rt::Align::Center, at, app::look::TitleHalo);
    canvas.draw_text(current_suggestion(m_state) + "?", assets::font_BabyBumpTwentyFour, rt::White, rt::Align::Center,
        { at.x, at.y + place.suggestion_line_step }, app::look::TitleHalo);
}

}
