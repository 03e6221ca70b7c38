#include "program.h"

#include "app/app_kinds.h"
#include "app/kind_names.h"
#include "app/layout.h"
#include "app/look.h"
#include "controls/controls_kinds.h"
#include "names/names_kinds.h"
#include "runtime/core/random.h"

namespace corvella {

rt::KindRegistry Program::make_kinds()
{
    rt::KindRegistry kinds;
    app::register_kinds(kinds);
    names::register_kinds(kinds);
    controls::register_kinds(kinds);
    return kinds;
}

Program::Program(rt::Backend backend)
    : m_kinds(make_kinds())
    , m_scene(m_kinds, backend.system,
          { { app::kinds::obj_control, app::layout::Origin }, { app::kinds::obj_trademarkNav, app::layout::MakerMark } })
    , m_loop(m_scene, backend.input, backend.canvas)
{
    // Seeded before the controller is first created, so the starting letter
    // is already drawn from a clock-seeded generator.
    rt::Random::program().seed_from_clock();
    m_scene.set_focus_ring(app::look::FocusRing);
    m_scene.start();
}

}
