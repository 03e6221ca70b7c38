#pragma once

#include "runtime/core/frame_loop.h"
#include "runtime/core/kind_registry.h"
#include "runtime/core/scene.h"
#include "runtime/core/system.h"

namespace corvella {

// The whole program on a backend: every element kind, the scene that the
// controller and the maker mark start, and the frame loop. Constructing it
// seeds the generator, starts the scene and runs the program-start and
// scene-start handlers; the loop then runs the frames.
class Program {
public:
    explicit Program(rt::Backend backend);

    rt::Scene& scene() { return m_scene; }
    const rt::Scene& scene() const { return m_scene; }
    rt::FrameLoop& loop() { return m_loop; }

private:
    static rt::KindRegistry make_kinds();

    rt::KindRegistry m_kinds;
    rt::Scene m_scene;
    rt::FrameLoop m_loop;
};

}
