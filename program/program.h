#pragma once

#include "app/app_kinds.h"
#include "controls/controls_kinds.h"
#include "names/names_kinds.h"
#include "runtime/core/frame_loop.h"
#include "runtime/core/kind_registry.h"
#include "runtime/core/scene.h"
#include "runtime/core/screen.h"
#include "runtime/core/system.h"

// Every element kind of the program, whichever layer declares it.
namespace corvella::kinds {

using namespace app::kinds;
using namespace names::kinds;
using namespace controls::kinds;

}

namespace corvella {

// The whole program on a backend: every element kind, the scene that the
// controller and the maker mark start, and the frame loop. Constructing it
// seeds the generator, chooses the arrangement for the window's shape,
// starts the scene and runs the program-start and scene-start handlers; the
// loop then runs the frames.
//
// When the window changes so that another arrangement fits it (a phone
// turned, a window resized, a page zoomed), the screen takes that one at
// once: every element moves to its place in it and the scene takes its
// size; the choices, an open panel, the focus and a suggestion stay, and
// nothing restarts.
class Program {
public:
    explicit Program(rt::Backend backend);

    // The choices, which every element shares.
    app::State& state() { return m_state; }
    const app::State& state() const { return m_state; }
    rt::Scene& scene() { return m_scene; }
    const rt::Scene& scene() const { return m_scene; }
    rt::FrameLoop& loop() { return m_loop; }

private:
    static rt::KindRegistry make_kinds(app::State&);
    void fit_window();

    rt::Screen& m_screen;
    app::State m_state;
    rt::KindRegistry m_kinds;
    rt::Scene m_scene;
    rt::FrameLoop m_loop;
};

}
