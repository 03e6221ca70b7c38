/*
 * Gives an option its picture, caption, key and place in the reading order. The constructor sets
 * what stays fixed, and the pointer hooks then switch between frames 0 and 1. Drawing lays the
 * caption over the picture, while describe_option turns the same caption and key into what a
 * screen reader is told.
 */
#include "option_button.h"

#include "app/layout.h"
#include "app/look.h"
#include "assets/assets.h"
#include "runtime/core/canvas.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

namespace corvella::controls {

OptionButton::OptionButton(const rt::ImageAsset& image, std::string_view caption, char shortcut, InPanel in_panel)
    : m_caption(caption)
    , m_in_panel(in_panel)
{
    set_image(&image);
    set_frame(0);
    set_focusable(rt::Focusable::Yes);
    set_shortcut(shortcut);
    // The ring goes round what is drawn, not round the clear margin that
    // the picture leaves for a press (app/look.h).
    set_focus_ring_outset(&image == &assets::letter_option_image ? app::look::LetterRingOutset : app::look::OptionRingOutset);
}

// Builds a place for ordering, not for drawing: x is the option's own, y comes from its row in the
// grid. Without the opener in the scene there is nothing to follow, so the element's usual place
// is used.
rt::Point OptionButton::reading_place() const
{
    const auto opener = scene().position_of(m_in_panel.opener);
    if (!opener)
        return Element::reading_place();
    const app::layout::Arrangement& place = app::layout::current();
    const app::layout::OptionGrid& grid = m_in_panel.panel == app::Panel::Gender ? place.gender_options : place.letter_options;
    // Takes the picture's origin off the opener's position to reach its top edge.
    const int opener_top = opener->y - assets::main_button_image.origin.y;
    // The division drops the remainder, giving the row: with 3 columns, index 7 is in row 2 and
    // reads at opener_top + 3. The added 1 keeps even row 0 below the opener's top.
    return { hit_area().x, opener_top + 1 + m_in_panel.index / grid.columns };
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
    // Key 0 must become an empty text, not a text holding one zero character.
    std::string keys = key ? std::string(1, key) : std::string();
    rt::Description& about = describer.element(rt::Role::RadioOption, std::string(m_caption));
    // A letter's own name says its key already.
    if (key && keys != m_caption)
        about.description = "Key " + keys + ".";
    about.keys = keys;
    about.group = question;
    // The choice is matched by its text, so the caption must equal `current` exactly, case
    // included.
    about.checked = m_caption == current ? rt::Toggle::On : rt::Toggle::Off;
}

void OptionButton::on_draw(rt::Canvas& canvas) const
{
    draw_image(canvas);
    canvas.draw_text(m_caption, assets::font_VerdanaTwelve, rt::Black, rt::Align::Left, position() + app::layout::OptionCaptionOffset, rt::NoHalo);
}

}
