#include "controls_kinds.h"

#include "gender_panel.h"
#include "letter_panel.h"
#include "main_buttons.h"

namespace corvella::controls {

void register_kinds(rt::KindRegistry& kinds)
{
    kinds.add<btn_gender>(btn_gender::kind);
    kinds.add<btn_letter>(btn_letter::kind);
    kinds.add<btn_generate>(btn_generate::kind);
    register_gender_options(kinds);
    register_letter_options(kinds);
}

}
