/*
 * Switches between showing a name and starting over, with the count of obj_name in the scene as
 * its only state.
 */
#include "generate_cycle.h"

#include "app/kind_names.h"
#include "app/layout.h"
#include "runtime/core/random.h"
#include "runtime/core/scene.h"

namespace corvella::names {

std::string_view next_press_does(const rt::Scene& scene)
{
    // The same test as in show_or_restart; change both together, or the description no longer fits
    // the press.
    if (scene.count(app::kinds::obj_name) > 0)
        return "Starts afresh: the name goes and the choices are Male and No Preference again.";
    return "Shows a name for the gender and the letter chosen.";
}

void show_or_restart(rt::Scene& scene)
{
    using app::kinds::obj_name;
    if (scene.count(obj_name) > 0) {
        rt::Random::program().seed_from_clock();
        // Control runs on past restart() to the create below, which would otherwise add a second
        // name beside the old one.
        scene.remove_all(obj_name);
        scene.restart();
    }
    rt::Random::program().seed_from_clock();
    // The Generate button is pressed, so it is there to be found.
    rt::Point generate = scene.position_of(app::kinds::btn_generate).value();
    scene.create(obj_name, { generate.x, generate.y + app::layout::current().suggestion_offset });
}

}
