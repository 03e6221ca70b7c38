/*
 * Seeds the random source from the clock, then creates the suggestion the arrangement's offset
 * below `generate`. One already shown is first removed and a restart requested, without leaving
 * the function.
 */
#include "generate_cycle.h"

#include "names_kinds.h"

#include "app/layout.h"
#include "runtime/core/random.h"
#include "runtime/core/scene.h"

namespace corvella::names {

void show_or_restart(rt::Scene& scene, rt::Point generate)
{
    using kinds::obj_name;
    if (scene.count(obj_name) > 0) {
        rt::Random::program().seed_from_clock();
        scene.remove_all(obj_name);
        scene.restart();
    }
    rt::Random::program().seed_from_clock();
    scene.create(obj_name, { generate.x, generate.y + app::layout::current().suggestion_offset });
}

}
