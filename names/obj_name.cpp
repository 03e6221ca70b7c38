#include "obj_name.h"

#include "name_lists.h"

#include "app/kind_names.h"
#include "app/layout.h"
#include "app/look.h"
#include "assets/assets.h"
#include "runtime/canvas.h"
#include "runtime/scene.h"

namespace corvella::names {

void obj_name::on_draw(rt::Canvas& canvas)
{
    auto generate = scene().position_of(app::kinds::btn_generate);
    if (!generate)
        return;
    canvas.draw_text("What about " + current_suggestion() + "?", assets::font_BabyBumpTwentyFour, rt::White,
        rt::Align::Center, { app::layout::W / 2, generate->y + app::layout::SuggestionTextOffset }, app::look::TitleHalo);
}

}
