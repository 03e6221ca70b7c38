/*
 * Draws one slot per scene start; the lists must be loaded before fill_grid copies from them.
 */
#include "arrayNames.h"

#include "name_lists.h"

#include "runtime/core/random.h"

namespace corvella::names {

void arrayNames::on_program_start()
{
    load_name_lists();
}

void arrayNames::on_scene_start()
{
    rt::Random::program().seed_from_clock();
    m_i = rt::Random::program().uniform(ListSlots - 1);
    fill_grid(m_i);
}

}
