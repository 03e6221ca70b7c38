// What one frame of Corvella costs without a window: the scene's handlers,
// hover, presses and the draw calls, recorded by the headless backend. The
// window's own cost (SDL, the renderer) is left to bench/run, which measures
// the real program against a bare window.
#include "app/program.h"
#include "runtime/element.h"
#include "runtime/headless_backend.h"
#include "runtime/random.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

class Driven {
public:
    Driven()
        : m_seeded()
        , m_program(m_backend.backend())
    {
        frame();
    }

    rt::HeadlessBackend& backend() { return m_backend; }
    bool frame() { return m_program.loop().step(rt::FrameLoop::Wait::Never); }

    void settle()
    {
        for (int i = 0; i < 4 && (m_backend.has_pending_input() || !m_program.scene().settled()); ++i)
            frame();
    }

    // A point a few pixels inside the first element of the kind.
    rt::Point inside(std::string_view kind) const
    {
        for (const rt::Element* element : m_program.scene().elements()) {
            if (element->kind() == kind) {
                rt::Rect area = element->hit_area();
                return { area.x + 6, area.y + 6 };
            }
        }
        throw std::runtime_error("nothing of kind " + std::string(kind) + " on the screen");
    }

    void press(std::string_view kind)
    {
        m_backend.press(inside(kind));
        settle();
    }

    bool shows_suggestion() const
    {
        for (const auto& text : m_backend.texts()) {
            if (text.text.starts_with("What about "))
                return true;
        }
        return false;
    }

private:
    struct Seeded {
        Seeded() { rt::Random::program().fix_seed(7); }
    };

    Seeded m_seeded;
    rt::HeadlessBackend m_backend;
    corvella::Program m_program;
};

// The busiest screen: a suggestion shown and the letter panel open, with the
// pointer going from one option to the next every frame, so that every frame
// runs a leave and an enter handler besides the updates and the drawing.
void busiest_frame(benchmark::State& state)
{
    Driven program;
    program.press("btn_generate");
    program.press("btn_letter");
    if (!program.shows_suggestion())
        throw std::logic_error("the suggestion is not on the screen");
    const rt::Point hover[2] = { program.inside("btn_A"), program.inside("btn_B") };

    int turn = 0;
    for (auto _ : state) {
        program.backend().move(hover[turn]);
        turn ^= 1;
        benchmark::DoNotOptimize(program.frame());
    }
    if (!program.shows_suggestion())
        throw std::logic_error("the suggestion went away while hovering");
}
BENCHMARK(busiest_frame);

// A press on Generate while a suggestion is shown: the scene restarts and
// every element is made again. Showing the suggestion again between the
// timed frames is left out of the figure.
void restart_frame(benchmark::State& state)
{
    Driven program;
    const rt::Point generate = program.inside("btn_generate");
    for (auto _ : state) {
        state.PauseTiming();
        program.backend().press(generate);
        program.settle();
        if (!program.shows_suggestion())
            throw std::logic_error("the first press showed no suggestion");
        program.backend().press(generate);
        state.ResumeTiming();
        benchmark::DoNotOptimize(program.frame());
    }
    if (program.shows_suggestion())
        throw std::logic_error("the second press did not clear the suggestion");
}
BENCHMARK(restart_frame);

}

BENCHMARK_MAIN();
