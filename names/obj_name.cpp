#include "obj_name.h"

#include "generate_cycle.h"
#include "name_lists.h"

#include "app/kind_names.h"
#include "app/layout.h"
#include "app/look.h"
#include "assets/assets.h"
#include "runtime/core/canvas.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

namespace corvella::names {

namespace {

std::string suggestion_line()
{
    return "What about " + current_suggestion() + "?";
}

}

void obj_name::on_update()
{
    // Said only while it is shown, which needs the Generate button.
    if (!scene().position_of(app::kinds::btn_generate))
        return;
    std::string line = suggestion_line();
    if (line != m_announced) {
        m_announced = std::move(line);
        scene().announce(m_announced + " " + std::string(AfreshHint));
    }
}

void obj_name::on_describe(rt::Describer& describer) const
{
    auto generate = scene().position_of(app::kinds::btn_generate);
    if (!generate)
        return;
    // The band the centred line stands in; the longest names fill most of it.
    constexpr int wide = 480;
    constexpr int high = 32;
    describer.text(rt::Role::Text, suggestion_line(),
        { app::layout::W / 2 - wide / 2, generate->y + app::layout::SuggestionTextOffset, wide, high });
}

void obj_name::on_draw(rt::Canvas& canvas)
{
    auto generate = scene().position_of(app::kinds::btn_generate);
    if (!generate)
        return;
    canvas.draw_text(suggestion_line(), assets::font_BabyBumpTwentyFour, rt::White, rt::Align::Center,
        { app::layout::W / 2, generate->y + app::layout::SuggestionTextOffset }, app::look::TitleHalo);
}

}
