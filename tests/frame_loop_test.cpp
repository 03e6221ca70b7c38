// The frame loop under a burst of input, through the headless backend: the
// frames nobody would see are left undrawn, the screen after the burst is
// the one that drawing every frame leaves, and a quit goes ahead of the
// queue while Escape keeps its place in it.
#include "program_fixture.h"

#include "program/program.h"
#include "controls/letter_panel.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/core/random.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Points inside the screen's elements, in the layouts the bursts below
// bring about.
constexpr rt::Point GenderButton { 300, 120 };
constexpr rt::Point LetterButton { 300, 184 };
constexpr rt::Point GenerateButton { 300, 248 };
constexpr rt::Point GeneratePanelOpen { 300, 312 };
constexpr rt::Point FemaleOption { 300, 186 };
constexpr rt::Point LetterM { 616, 218 };
constexpr rt::Point Away { 700, 400 };

// Hands the backend's events on, but never says that more are waiting, so
// the loop draws every frame.
class EveryFrameDrawn final : public rt::InputSource {
public:
    explicit EveryFrameDrawn(rt::HeadlessBackend& backend)
        : m_backend(backend)
    {
    }
    std::optional<rt::InputEvent> poll() override { return m_backend.poll(); }
    std::optional<rt::InputEvent> wait() override { return m_backend.wait(); }
    bool pending() override { return false; }
    bool quit_pending() override { return m_backend.quit_pending(); }

private:
    rt::HeadlessBackend& m_backend;
};

struct Outcome {
    rt::DrawList screen;
    int frames_drawn = 0;
    std::size_t letter_options = 0;
    bool ended = false;
};

// Starts the program, draws its first frame, queues the burst and runs the
// loop until it has worked the burst off and has nothing left to draw.
Outcome run_burst(const std::function<void(rt::HeadlessBackend&)>& queue, bool draw_every_frame)
{
    rt::Random::program().fix_seed(41);
    rt::HeadlessBackend backend;
    EveryFrameDrawn every_frame(backend);
    rt::InputSource& input = draw_every_frame ? static_cast<rt::InputSource&>(every_frame) : backend;
    corvella::Program program({ backend, input, backend, backend });
    program.loop().step(rt::FrameLoop::Wait::Never);
    int drawn_before = backend.frames_drawn();
    queue(backend);

    Outcome run;
    for (int pass = 0; pass < 100'000; ++pass) {
        if (!program.loop().step(rt::FrameLoop::Wait::Never)) {
            run.ended = true;
            break;
        }
        if (!backend.has_pending_input() && program.scene().settled())
            break;
    }
    run.screen = backend.frame();
    run.frames_drawn = backend.frames_drawn() - drawn_before;
    run.letter_options = corvella::testing::letter_options_shown(program.scene());
    rt::Random::program().unfix_seed();
    return run;
}

void the_typical_use_then_stacked_panels(rt::HeadlessBackend& backend)
{
    backend.move(GenderButton);
    backend.press(GenderButton);
    backend.move(FemaleOption);
    backend.press(FemaleOption);
    backend.press(LetterButton);
    backend.press(LetterM);
    backend.press(GenerateButton);
    backend.move(Away);
    backend.press(GenerateButton);
    for (int i = 0; i < 40; ++i)
        backend.press(LetterButton);
    backend.move(GeneratePanelOpen);
}

TEST(FrameLoopBurst, DrawsOnlyTheLastFrameAndShowsWhatEveryFrameDrawnWouldHave)
{
    Outcome every = run_burst(the_typical_use_then_stacked_panels, true);
    Outcome burst = run_burst(the_typical_use_then_stacked_panels, false);
    ASSERT_FALSE(burst.ended);
    EXPECT_EQ(burst.letter_options, 40u * 27u) << "each press on the letter button stacks a panel";
    EXPECT_EQ(burst.letter_options, every.letter_options);
    EXPECT_EQ(burst.screen, every.screen);
    EXPECT_GT(every.frames_drawn, 45);
    // The pass that takes the last event draws; the pointer's new hover
    // states may need one more.
    EXPECT_LE(burst.frames_drawn, 2);
}

TEST(FrameLoopBurst, QuitGoesAheadOfQueuedPresses)
{
    Outcome run = run_burst([](rt::HeadlessBackend& backend) {
        for (int i = 0; i < 1000; ++i)
            backend.press(LetterButton);
        backend.quit();
    }, false);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.letter_options, 0u);
    EXPECT_EQ(run.frames_drawn, 0);
}

TEST(FrameLoopBurst, EscapeKeepsItsPlaceButNoFrameBeforeItIsDrawn)
{
    Outcome run = run_burst([](rt::HeadlessBackend& backend) {
        for (int i = 0; i < 5; ++i)
            backend.press(LetterButton);
        backend.escape();
        backend.press(LetterButton);
    }, false);
    EXPECT_TRUE(run.ended);
    EXPECT_EQ(run.letter_options, 5u * 27u);
    EXPECT_EQ(run.frames_drawn, 0);
}

// A source whose queue held something the loop has no use for (a key
// release, say): it reports input waiting, and then hands none over.
class OneIdleEventWaiting final : public rt::InputSource {
public:
    explicit OneIdleEventWaiting(rt::HeadlessBackend& backend)
        : m_backend(backend)
    {
    }
    std::optional<rt::InputEvent> poll() override { return m_backend.poll(); }
    std::optional<rt::InputEvent> wait() override { return m_backend.wait(); }
    bool pending() override
    {
        if (m_backend.pending())
            return true;
        return std::exchange(m_idle_event, false);
    }
    bool quit_pending() override { return m_backend.quit_pending(); }
    void queue_idle_event() { m_idle_event = true; }

private:
    rt::HeadlessBackend& m_backend;
    bool m_idle_event = false;
};

TEST(FrameLoopBurst, FrameLeftUndrawnIsDrawnBeforeTheLoopSleeps)
{
    rt::HeadlessBackend backend;
    OneIdleEventWaiting input(backend);
    corvella::Program program({ backend, input, backend, backend });
    program.loop().step(rt::FrameLoop::Wait::Never);
    backend.move(Away);
    program.loop().step(rt::FrameLoop::Wait::Never);
    ASSERT_TRUE(program.scene().settled());
    int drawn = backend.frames_drawn();

    backend.press(LetterButton);
    input.queue_idle_event();
    ASSERT_TRUE(program.loop().step(rt::FrameLoop::Wait::WhenIdle));
    EXPECT_EQ(backend.frames_drawn(), drawn) << "input was waiting";
    // Settled and with nothing queued, the loop would wait for input (and
    // the headless backend, having none, would end it); the undrawn frame
    // comes first.
    ASSERT_TRUE(program.loop().step(rt::FrameLoop::Wait::WhenIdle));
    EXPECT_EQ(backend.frames_drawn(), drawn + 1);
    EXPECT_EQ(corvella::testing::letter_options_shown(program.scene()), 27u);
}

}
