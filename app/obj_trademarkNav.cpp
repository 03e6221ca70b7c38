/*
 * A focusable image that acts as a link: the constructor gives it its look and focus, and a screen
 * reader hears where a press leads before it is made.
 */
#include "obj_trademarkNav.h"

#include "look.h"

#include "assets/assets.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

#include <string>

namespace corvella::app {

obj_trademarkNav::obj_trademarkNav()
{
    set_image(&assets::maker_mark_image);
    set_focusable(rt::Focusable::Yes);
    set_focus_ring_outset(look::MakerMarkRingOutset);
}

void obj_trademarkNav::on_describe(rt::Describer& describer) const
{
    describer.element(rt::Role::Link, "Kessomar, the maker's web page").description = "Opens in the web browser.";
}

void obj_trademarkNav::on_press()
{
    // MakerUrl is a string_view, hence the explicit copy into a string.
    scene().open_url(std::string(MakerUrl));
}

}
