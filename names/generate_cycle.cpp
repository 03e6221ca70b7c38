#include "generate_cycle.h"

#include "obj_name.h"

#include "runtime/random.h"
#include "runtime/scene.h"

namespace corvella {

void show_or_restart(rt::Scene& scene)
{
    if (scene.count(obj_name::kind) > 0) {
        rt::Random::program().seed_from_clock();
        scene.remove_all(obj_name::kind);
        scene.restart();
    }
    rt::Random::program().seed_from_clock();
    auto generate = scene.position_of("btn_generate");
    scene.create(obj_name::kind, { 224, generate ? generate->y + 64 : 320 });
}

}
