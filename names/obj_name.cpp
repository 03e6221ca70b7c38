#include "obj_name.h"

#include "name_lists.h"

#include "app/state.h"
#include "assets/assets.h"
#include "runtime/canvas.h"
#include "runtime/scene.h"

namespace corvella {

void obj_name::on_draw(rt::Canvas& canvas)
{
    auto generate = scene().position_of("btn_generate");
    if (!generate)
        return;
    canvas.draw_text("What about " + current_suggestion() + "?", assets::font_BabyBumpTwentyFour, rt::White,
        rt::Align::Center, { W / 2, generate->y + 32 });
}

}
