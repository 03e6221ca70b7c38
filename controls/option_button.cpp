#include "option_button.h"

#include "app/layout.h"
#include "assets/assets.h"
#include "runtime/core/canvas.h"
#include "runtime/core/reader.h"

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

void OptionButton::describe_option(rt::Describer& describer, std::string_view question, const std::string& current) const
{
    const char key = shortcut();
    std::string keys = key ? std::string(1, key) : std::string();
    rt::Description& about = describer.element(rt::Role::RadioOption, std::string(m_caption));
    // A letter's own name says its key already.
    if (key && keys != m_caption)
        about.description = "Key " + keys + ".";
    about.keys = keys;
    about.group = question;
    about.checked = m_caption == current ? rt::Toggle::On : rt::Toggle::Off;
}

void OptionButton::on_draw(rt::Canvas& canvas) const
{
    draw_image(canvas);
    canvas.draw_text(m_caption, assets::font_VerdanaTwelve, rt::Black, rt::Align::Left, position() + app::layout::OptionCaptionOffset, rt::NoHalo);
}

}
