/*
 * Opens the gender panel and keeps at most one panel open: a press moves the two buttons below out
 * of the way, creates the options under this button, removes any letter options and records the
 * open panel in the shared state.
 */
#include "btn_gender.h"

#include "controls_kinds.h"
#include "gender_panel.h"
#include "letter_panel.h"

#include "app/layout.h"
#include "app/obj_control.h"
#include "app/state.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

namespace corvella::controls {

void btn_gender::on_describe(rt::Describer& describer) const
{
    rt::Description& about = describer.element(rt::Role::Button, "Gender: " + state().Gender());
    about.description = "Opens the choices.";
    // Follows the recorded panel, not the options in the scene, so whatever opens or closes a
    // panel must call set_open_panel.
    about.expanded = state().open_panel() == app::Panel::Gender ? rt::Toggle::On : rt::Toggle::Off;
}

void btn_gender::on_press()
{
    scene().move_all(kinds::btn_letter, app::layout::current().gender_panel_open.letter);
    scene().move_all(kinds::btn_generate, app::layout::current().gender_panel_open.generate);
    create_gender_options(scene(), position(), state());
    remove_letter_options(scene());
    state().set_open_panel(app::Panel::Gender);
}

}
