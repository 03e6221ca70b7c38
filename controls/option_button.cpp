#include "option_button.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "runtime/core/canvas.h"

namespace corvella::controls {

OptionButton::OptionButton(const rt::ImageAsset& image, std::string_view caption, char shortcut)
    : m_caption(caption)
{
    set_image(&image);
    set_frame(0);
    set_focusable(rt::Focusable::Yes);
    set_shortcut(shortcut);
}

void OptionButton::on_pointer_enter()
{
    set_frame(1);
}

void OptionButton::on_pointer_leave()
{
    set_frame(0);
}

void OptionButton::on_draw(rt::Canvas& canvas)
{
    draw_image(canvas);
    canvas.draw_text(m_caption, assets::font_VerdanaTwelve, rt::Black, rt::Align::Left, position() + app::layout::OptionCaptionOffset, rt::NoHalo);
}

}
