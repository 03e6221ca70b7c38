/*
 * Sets a main button's picture frame from the chosen gender and the pointer. The update hook works
 * it out afresh, so a new gender choice shows even while the pointer rests.
 */
#include "main_button.h"

#include "app/state.h"
#include "assets/assets.h"

namespace corvella::controls {

void MainButton::on_create()
{
    set_image(&assets::main_button_image);
    set_frame(0);
    set_focusable(rt::Focusable::Yes);
}

void MainButton::show(Look look)
{
    auto gender = m_state.gender_look();
    if (!gender)
        return;
    // Needs the hover frame to follow its base frame directly: a base of 2 gives 3 under the
    // pointer.
    set_frame(look == Look::Hover ? gender->base_frame + 1 : gender->base_frame);
}

void MainButton::on_update()
{
    show(is_hovered() ? Look::Hover : Look::Base);
}

void MainButton::on_pointer_enter()
{
    show(Look::Hover);
}

void MainButton::on_pointer_leave()
{
    show(Look::Base);
}

}
