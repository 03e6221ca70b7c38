#include "btn_letter.h"

#include "gender_panel.h"
#include "letter_panel.h"

#include "app/kind_names.h"
#include "app/layout.h"
#include "runtime/core/scene.h"

namespace corvella::controls {

void btn_letter::on_press()
{
    scene().move_all(app::kinds::btn_generate, app::layout::LetterPanelOpen.generate);
    scene().move_all(app::kinds::btn_letter, app::layout::LetterPanelOpen.letter);
    create_letter_options(scene(), position());
    remove_gender_options(scene());
}

}
