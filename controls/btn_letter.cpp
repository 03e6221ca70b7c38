/*
 * Opens the letter panel in place of the gender panel: a press rearranges the buttons, creates the
 * letter options, removes any gender options and records the open panel, which the description
 * then reports as expanded.
 */
#include "btn_letter.h"

#include "controls_kinds.h"
#include "gender_panel.h"
#include "letter_panel.h"

#include "app/layout.h"
#include "app/obj_control.h"
#include "app/state.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

namespace corvella::controls {

void btn_letter::on_describe(rt::Describer& describer) const
{
    rt::Description& about = describer.element(rt::Role::Button, "Letter: " + state().Letter());
    about.description = "Opens the choices.";
    about.expanded = state().open_panel() == app::Panel::Letter ? rt::Toggle::On : rt::Toggle::Off;
}

void btn_letter::on_press()
{
    scene().move_all(kinds::btn_generate, app::layout::current().letter_panel_open.generate);
    // This button has to move before the options are created, because they are laid out from its
    // position().
    scene().move_all(kinds::btn_letter, app::layout::current().letter_panel_open.letter);
    create_letter_options(scene(), position(), state());
    remove_gender_options(scene());
    state().set_open_panel(app::Panel::Letter);
}

}
