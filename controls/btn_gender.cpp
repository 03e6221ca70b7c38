#include "btn_gender.h"

#include "gender_panel.h"
#include "letter_panel.h"

#include "app/kind_names.h"
#include "app/layout.h"
#include "runtime/core/scene.h"

namespace corvella::controls {

void btn_gender::on_press()
{
    scene().move_all(app::kinds::btn_letter, app::layout::GenderPanelOpen.letter);
    scene().move_all(app::kinds::btn_generate, app::layout::GenderPanelOpen.generate);
    create_gender_options(scene(), position());
    remove_letter_options(scene());
}

}
