#include "controls_kinds.h"

#include "btn_gender.h"
#include "btn_generate.h"
#include "btn_letter.h"
#include "gender_panel.h"
#include "letter_panel.h"

namespace corvella::controls {

void register_kinds(rt::KindRegistry& registry)
{
    registry.add<btn_gender>(kinds::btn_gender);
    registry.add<btn_letter>(kinds::btn_letter);
    registry.add<btn_generate>(kinds::btn_generate);
    register_gender_options(registry);
    register_letter_options(registry);
}

}
