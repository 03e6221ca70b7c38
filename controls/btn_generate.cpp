#include "btn_generate.h"

#include "controls_kinds.h"
#include "gender_panel.h"
#include "letter_panel.h"

#include "app/layout.h"
#include "names/generate_cycle.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

namespace corvella::controls {

void btn_generate::on_describe(rt::Describer& describer) const
{
    // The same words whether or not a name is shown: a reader says a
    // description that changes under the focus by itself, out of place.
    describer.element(rt::Role::Button, "Generate A New Name").description = "Shows a name; pressed again, starts afresh.";
}

void btn_generate::on_press()
{
    scene().move_all(kinds::btn_letter, app::layout::current().closed.letter);
    scene().move_all(kinds::btn_generate, app::layout::current().closed.generate);
    names::show_or_restart(scene(), position());
    remove_gender_options(scene());
    remove_letter_options(scene());
    state().set_open_panel(app::Panel::None);
    // Also across the restart, so that Enter after Enter walks through
    // suggestions.
    scene().focus(kinds::btn_generate);
}

}
