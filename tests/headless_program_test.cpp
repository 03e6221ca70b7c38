#include "app/program.h"
#include "app/state.h"
#include "names/arrayNames.h"
#include "names/name_lists.h"
#include "runtime/headless_backend.h"
#include "runtime/random.h"

#include <gtest/gtest.h>

namespace {

using Text = rt::HeadlessBackend::Text;

TEST(Smoke, ProgramStartsAndDraws)
{
    rt::Random::program().fix_seed(1);
    rt::HeadlessBackend backend;
    corvella::Program program(backend.backend());
    program.loop().step(rt::FrameLoop::Wait::Never);
    EXPECT_EQ(backend.frames_drawn(), 1);
    for (auto& t : backend.texts())
        std::printf("%s @%d,%d\n", t.text.c_str(), t.at.x, t.at.y);
}

}
