// What one frame of Corvella costs without a window: the scene's handlers,
// hover, presses and the draw calls, recorded by the headless backend. The
// window's own cost (SDL, the renderer) is left to bench/run, which measures
// the real program against a bare window.
#include "tests/program_fixture.h"


#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

namespace kinds = corvella::kinds;
using corvella::testing::ProgramFixture;

bool shows_suggestion(const ProgramFixture& program)
{
    return program.text("What about ").has_value();
}

// The busiest screen: a suggestion shown and the letter panel open, with the
// pointer going from one option to the next every frame, so that every frame
// runs a leave and an enter handler besides the updates and the drawing.
void busiest_frame(benchmark::State& state)
{
    ProgramFixture program;
    program.press(kinds::btn_generate);
    program.press(kinds::btn_letter);
    if (!shows_suggestion(program))
        throw std::logic_error("the suggestion is not on the screen");
    const rt::Point hover[2] = { program.inside(kinds::btn_A), program.inside(kinds::btn_B) };

    int turn = 0;
    for (auto _ : state) {
        program.backend().move(hover[turn]);
        turn ^= 1;
        benchmark::DoNotOptimize(program.frame());
    }
    if (!shows_suggestion(program))
        throw std::logic_error("the suggestion went away while hovering");
}
BENCHMARK(busiest_frame);

// A press on Generate while a suggestion is shown: the scene restarts and
// every element is made again. Showing the suggestion again between the
// timed frames is left out of the figure.
void restart_frame(benchmark::State& state)
{
    ProgramFixture program;
    const rt::Point generate = program.inside(kinds::btn_generate);
    for (auto _ : state) {
        state.PauseTiming();
        program.backend().press(generate);
        program.settle();
        if (!shows_suggestion(program))
            throw std::logic_error("the first press showed no suggestion");
        program.backend().press(generate);
        state.ResumeTiming();
        benchmark::DoNotOptimize(program.frame());
    }
    if (shows_suggestion(program))
        throw std::logic_error("the second press did not clear the suggestion");
}
BENCHMARK(restart_frame);

}

BENCHMARK_MAIN();
