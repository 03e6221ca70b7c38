/*
 * Ties kind names to the classes built for them: three buttons directly, then 3 gender and 27
 * letter options through their panels' tables.
 */
#include "controls_kinds.h"

#include "btn_gender.h"
#include "btn_generate.h"
#include "btn_letter.h"
#include "gender_panel.h"
#include "letter_panel.h"

#include "app/kind_names.h"

namespace corvella::controls {

void register_kinds(rt::KindRegistry& registry)
{
    registry.add<btn_gender>(app::kinds::btn_gender);
    registry.add<btn_letter>(app::kinds::btn_letter);
    registry.add<btn_generate>(app::kinds::btn_generate);
    register_gender_options(registry);
    register_letter_options(registry);
}

}
