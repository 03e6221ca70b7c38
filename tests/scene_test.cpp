// The scene runtime's hard cases: handlers that change the scene while it is
// being walked. Run under AddressSanitizer, a dangling element shows up here.
#include "runtime/core/frame_loop.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/core/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A 16 x 16 picture, one frame; the scene reads only its size.
const std::vector<unsigned char> square_pixels = rt::make_pixel_block({ 16, 16 }, {});
const rt::ImageAsset square { "square", square_pixels.data(), square_pixels.data() + square_pixels.size(), 1 };

std::vector<std::string> g_log;

// The kinds that the cases below name outside their tables.
constexpr rt::Kind root { "root" };
constexpr rt::Kind pad { "pad" };
constexpr rt::Kind plain { "plain" };
constexpr rt::Kind leaver { "leaver" };
constexpr rt::Kind restarter { "restarter" };
constexpr rt::Kind spawned { "spawned" };
constexpr rt::Kind victim { "victim" };
constexpr rt::Kind newcomer { "newcomer" };
constexpr rt::Kind fleeting { "fleeting" };
constexpr rt::Kind drawer { "drawer" };
constexpr rt::Kind nothing { "nothing" };

// An element kind whose handlers log themselves and run what a test gives.
class Probe final : public rt::Element {
public:
    using Action = std::function<void(Probe&)>;
    struct Actions {
        Action create {};
        Action press {};
        Action enter {};
        Action escape {};
        // Runs in on_draw, which may not change the scene; the element
        // reaches it through the pointer it was made with.
        std::function<void(const Probe&)> draw {};
    };

    explicit Probe(Actions actions, rt::Focusable focusable = rt::Focusable::Yes)
        : m_actions(std::move(actions))
    {
        set_image(&square);
        set_focusable(focusable);
    }

    rt::Scene& the_scene() { return scene(); }
    // The scene as an element that kept a pointer to it would see it.
    rt::Scene& scene_kept() const { return const_cast<Probe*>(this)->scene(); }
    void remove_me() { remove_self(); }
    std::string tag() const { return std::string(kind().name()) + "#" + std::to_string(id()); }

    void on_create() override { run(m_actions.create, "create"); }
    void on_program_start() override { g_log.push_back(tag() + " program-start"); }
    void on_scene_start() override { g_log.push_back(tag() + " scene-start"); }
    void on_pointer_enter() override { run(m_actions.enter, "enter"); }
    void on_pointer_leave() override { g_log.push_back(tag() + " leave"); }
    void on_press() override { run(m_actions.press, "press"); }
    void on_escape() override { run(m_actions.escape, "escape"); }
    void on_draw(rt::Canvas& canvas) const override
    {
        if (m_actions.draw)
            m_actions.draw(*this);
        draw_image(canvas);
    }

private:
    void run(const Action& action, const char* what)
    {
        g_log.push_back(tag() + " " + what);
        if (action)
            action(*this);
    }
    Actions m_actions;
};

struct HardCase {
    const char* name;
    std::map<std::string, Probe::Actions> kinds;
    // What stands in the scene before the press, created outside any walk;
    // the scene itself starts with one "root" at (100, 100), far from the
    // press at (5, 5), where `elsewhere` stands too.
    std::vector<std::string> under_pointer;
    std::vector<std::string> elsewhere {};
    std::vector<std::string> expected_press_log;
    std::map<std::string, std::size_t> expected_left;
    // Logged in the frame after the press.
    std::vector<std::string> expected_next_frame_log {};
};

void PrintTo(const HardCase& c, std::ostream* os) { *os << c.name; }

// Each case is pressed by the pointer, and by Enter with the focus on what
// stands under the pointer: the same press at the centre of its hit area.
// Registers one probe kind per entry, each doing what its actions say.
void add_probes(rt::KindRegistry& kinds, const std::map<std::string, Probe::Actions>& probes)
{
    for (const auto& probe : probes) {
        const Probe::Actions& actions = probe.second;
        kinds.add(rt::Kind(probe.first), [actions] { return std::make_unique<Probe>(actions); });
    }
}

enum class PressBy {
    Pointer,
    Enter,
};

class HardCases : public testing::TestWithParam<std::tuple<HardCase, PressBy>> { };

TEST_P(HardCases, PressRunsEachHandlerOnceAndLeavesNoDanglingElement)
{
    const auto& [c, by] = GetParam();
    rt::KindRegistry kinds;
    kinds.add(root, [] { return std::make_unique<Probe>(Probe::Actions {}); });
    add_probes(kinds, c.kinds);

    rt::HeadlessBackend backend;
    rt::Scene scene(kinds, backend, { { root, { 100, 100 } } });
    rt::FrameLoop loop(scene, backend, backend);
    scene.start();
    auto create = [&](const std::string& kind, rt::Point at) {
        const rt::ElementId id = scene.create(rt::Kind(kind), at);
        // The id names the new element while it lives, and nothing once its
        // own creation handler has removed it.
        for (const rt::Element* element : scene.elements()) {
            if (element->id() == id) {
                EXPECT_EQ(element->kind().name(), kind);
            }
        }
    };
    for (const auto& kind : c.under_pointer)
        create(kind, { 0, 0 });
    for (const auto& kind : c.elsewhere)
        create(kind, { 100, 100 });

    // Settle the hover states first, so the press frame logs the press alone.
    // The focus goes from the root round to what stands under the pointer.
    backend.move({ 5, 5 });
    if (by == PressBy::Enter)
        backend.key({ rt::Key::Tab });
    loop.step(rt::FrameLoop::Wait::Never);
    g_log.clear();

    if (by == PressBy::Enter)
        backend.key({ rt::Key::Press });
    else
        backend.press({ 5, 5 });
    loop.step(rt::FrameLoop::Wait::Never);
    EXPECT_EQ(g_log, c.expected_press_log);
    for (const auto& [kind, count] : c.expected_left)
        EXPECT_EQ(scene.count(rt::Kind(kind)), count) << kind;

    g_log.clear();
    loop.step(rt::FrameLoop::Wait::Never);
    EXPECT_EQ(g_log, c.expected_next_frame_log);
    EXPECT_TRUE(scene.settled());
}

const Probe::Actions remove_self_on_press { .press = [](Probe& p) { p.remove_me(); } };
const Probe::Actions remove_kind_on_press { .press = [](Probe& p) { p.the_scene().remove_all(p.kind()); } };
const Probe::Actions spawn_on_press { .press = [](Probe& p) { p.the_scene().create(spawned, { 0, 0 }); } };
const Probe::Actions restart_on_press { .press = [](Probe& p) { p.the_scene().restart(); } };
const Probe::Actions remove_other_on_press { .press = [](Probe& p) { p.the_scene().remove_all(victim); } };
const Probe::Actions move_in_on_press { .press = [](Probe& p) {
    p.the_scene().move_all(newcomer, { 0, 0 });
    p.the_scene().move_all(leaver, { 200, 200 });
} };
const Probe::Actions spawn_and_remove_self_on_create { .create = [](Probe& p) {
    p.the_scene().create(spawned, { 0, 0 });
    p.remove_me();
} };

INSTANTIATE_TEST_SUITE_P(Scene, HardCases,
    testing::Combine(testing::Values(
        HardCase { .name = "SelfRemovalInPress",
            .kinds = { { "self", remove_self_on_press }, { "other", {} } },
            .under_pointer = { "self", "other" },
            .expected_press_log = { "self#2 press", "other#3 press" },
            .expected_left = { { "self", 0 }, { "other", 1 } } },
        HardCase { .name = "RemovalOfStackedCopiesOfThePressedKind",
            .kinds = { { "stack", remove_kind_on_press } },
            .under_pointer = { "stack", "stack", "stack" },
            .expected_press_log = { "stack#2 press" },
            .expected_left = { { "stack", 0 } } },
        HardCase { .name = "RemovalOfALaterElementSkipsIt",
            .kinds = { { "remover", remove_other_on_press }, { "victim", {} } },
            .under_pointer = { "remover", "victim" },
            .expected_press_log = { "remover#2 press" },
            .expected_left = { { "victim", 0 } } },
        HardCase { .name = "ElementCreatedUnderThePointerGetsNoPressAndIsEnteredNextFrame",
            .kinds = { { "spawner", spawn_on_press }, { "spawned", {} } },
            .under_pointer = { "spawner" },
            .expected_press_log = { "spawner#2 press", "spawned#3 create" },
            .expected_left = { { "spawned", 1 } },
            .expected_next_frame_log = { "spawned#3 enter" } },
        HardCase { .name = "CreationHandlerThatSpawnsAndRemovesItself",
            .kinds = { { "spawner", { .press = [](Probe& p) { p.the_scene().create(fleeting, { 0, 0 }); } } },
                { "fleeting", spawn_and_remove_self_on_create }, { "spawned", {} } },
            .under_pointer = { "spawner" },
            .expected_press_log = { "spawner#2 press", "fleeting#3 create", "spawned#4 create" },
            .expected_left = { { "fleeting", 0 }, { "spawned", 1 } },
            .expected_next_frame_log = { "spawned#4 enter" } },
        // Outside any walk, the creation destroys the element before create()
        // returns; what it spawned stays.
        HardCase { .name = "CreationHandlerThatRemovesItselfOutsideAWalk",
            .kinds = { { "fleeting", spawn_and_remove_self_on_create }, { "spawned", {} } },
            .under_pointer = { "fleeting" },
            .expected_press_log = { "spawned#3 press" },
            .expected_left = { { "fleeting", 0 }, { "spawned", 1 } } },
        HardCase { .name = "RestartMidPressLetsThePressFinishThenStartsWithoutProgramStart",
            .kinds = { { "restarter", restart_on_press }, { "later", {} } },
            .under_pointer = { "restarter", "later" },
            .expected_press_log = { "restarter#2 press", "later#3 press", "root#4 create", "root#4 scene-start" },
            .expected_left = { { "restarter", 0 }, { "later", 0 }, { "root", 1 } } },
        // The newcomer, moved under the pointer by the press, gets no press
        // and is entered in the next frame; the leaver, moved away, still
        // gets it.
        HardCase { .name = "PressGoesToWhatWasUnderThePointerWhenTheButtonWentDown",
            .kinds = { { "mover", move_in_on_press }, { "leaver", {} }, { "newcomer", {} } },
            .under_pointer = { "mover", "leaver" },
            .elsewhere = { "newcomer" },
            .expected_press_log = { "mover#2 press", "leaver#3 press" },
            .expected_left = { { "newcomer", 1 } },
            .expected_next_frame_log = { "leaver#3 leave", "newcomer#4 enter" } }),
        testing::Values(PressBy::Pointer, PressBy::Enter)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == PressBy::Enter ? "ByEnter" : "ByPointer");
    });

// A kind is never a bare string, so that a misspelt one does not compile.
static_assert(!std::is_convertible_v<const char*, rt::Kind> && !std::is_convertible_v<std::string_view, rt::Kind>);

TEST(Scene, UnknownKindFailsLoudly)
{
    rt::KindRegistry kinds;
    rt::HeadlessBackend backend;
    rt::Scene scene(kinds, backend, {});
    EXPECT_THROW(scene.create(nothing, { 0, 0 }), std::invalid_argument);
    EXPECT_THROW(scene.remove_all(nothing), std::invalid_argument);
}

TEST(Scene, PointerLeavingTheWindowEndsEveryHover)
{
    rt::KindRegistry kinds;
    kinds.add(pad, [] { return std::make_unique<Probe>(Probe::Actions {}); });
    rt::HeadlessBackend backend;
    rt::Scene scene(kinds, backend, { { pad, { 0, 0 } } });
    rt::FrameLoop loop(scene, backend, backend);
    scene.start();
    backend.move({ 3, 3 });
    loop.step(rt::FrameLoop::Wait::Never);
    g_log.clear();
    backend.leave();
    loop.step(rt::FrameLoop::Wait::Never);
    EXPECT_EQ(g_log, (std::vector<std::string> { "pad#1 leave" }));
    EXPECT_TRUE(scene.settled());
}

// The focus through Tab, Shift+Tab and presses: four places in two rows,
// copies stacked on one, an element that does not take the focus, and one
// that removes itself or restarts the scene when pressed.
TEST(Scene, FocusGoesInReadingOrderAndFindsANewPlace)
{
    rt::KindRegistry kinds;
    kinds.add(root, [] { return std::make_unique<Probe>(Probe::Actions {}); });
    kinds.add(pad, [] { return std::make_unique<Probe>(Probe::Actions {}); });
    kinds.add(plain, [] { return std::make_unique<Probe>(Probe::Actions {}, rt::Focusable::No); });
    kinds.add(leaver, [] { return std::make_unique<Probe>(remove_self_on_press); });
    kinds.add(restarter, [] {
        return std::make_unique<Probe>(Probe::Actions { .press = [](Probe& p) {
            p.the_scene().restart();
            p.the_scene().focus(root);
        } });
    });
    rt::HeadlessBackend backend;
    rt::Scene scene(kinds, backend, { { root, { 100, 100 } }, { pad, { 0, 200 } } });
    rt::FrameLoop loop(scene, backend, backend);
    scene.start();
    auto tag_of_focus = [&]() -> std::string {
        for (const rt::Element* element : scene.elements()) {
            if (element->id() == scene.focused())
                return std::string(element->kind().name()) + "@" + std::to_string(element->position().x) + "," + std::to_string(element->position().y);
        }
        return "nothing";
    };
    // At the first start the focus goes to the first in reading order.
    EXPECT_EQ(tag_of_focus(), "root@100,100");

    scene.create(leaver, { 40, 0 });
    scene.create(pad, { 0, 0 });
    scene.create(pad, { 0, 40 });
    scene.create(pad, { 0, 40 });
    scene.create(plain, { 40, 40 });
    scene.create(restarter, { 100, 160 });
    struct Step {
        rt::Key key;
        const char* focus;
    };
    const Step steps[] {
        { rt::Key::Tab, "restarter@100,160" },
        { rt::Key::Tab, "pad@0,200" },
        { rt::Key::Tab, "pad@0,0" }, // round to the top
        { rt::Key::Tab, "leaver@40,0" },
        { rt::Key::Tab, "pad@0,40" }, // two copies, one stop; the plain one is no stop
        { rt::Key::Tab, "root@100,100" },
        { rt::Key::BackTab, "pad@0,40" },
        { rt::Key::BackTab, "leaver@40,0" },
        // Pressed, the leaver removes itself: the next in reading order.
        { rt::Key::Press, "pad@0,40" },
        { rt::Key::BackTab, "pad@0,0" },
        { rt::Key::BackTab, "pad@0,200" },
        { rt::Key::BackTab, "restarter@100,160" },
        // The restart makes the start elements again; the request, made
        // before it, picks among them.
        { rt::Key::Press, "root@100,100" },
        { rt::Key::Tab, "pad@0,200" },
    };
    for (const Step& step : steps) {
        backend.key({ step.key });
        loop.step(rt::FrameLoop::Wait::Never);
        EXPECT_EQ(tag_of_focus(), step.focus) << "after " << static_cast<int>(step.key);
    }
    EXPECT_EQ(scene.elements().size(), 2u);
}


// Where the window is one stop among others, the backend asks before Tab
// whether it would wrap, and the keyboard comes back onto either end.
TEST(Scene, TabOffEitherEndIsToldAndTheFocusComesBackThere)
{
    rt::KindRegistry kinds;
    kinds.add(pad, [] { return std::make_unique<Probe>(Probe::Actions {}); });
    rt::HeadlessBackend backend;
    rt::Scene scene(kinds, backend, { { pad, { 0, 100 } } });
    rt::FrameLoop loop(scene, backend, backend);
    scene.start();
    scene.create(pad, { 0, 0 });
    scene.create(pad, { 0, 200 });
    scene.create(pad, { 0, 200 }); // stacked on the last stop
    auto focus_y = [&] {
        for (const rt::Element* element : scene.elements()) {
            if (element->id() == scene.focused())
                return element->position().y;
        }
        return -1;
    };
    struct Step {
        rt::Key key;
        int focus_y;
        bool ring;
        bool tab_wraps;
        bool back_tab_wraps;
    };
    const Step steps[] {
        { rt::Key::FocusInLast, 200, true, true, false },
        { rt::Key::FocusOut, 200, false, true, false },
        { rt::Key::FocusInFirst, 0, true, false, true },
        { rt::Key::Tab, 100, true, false, false },
        { rt::Key::FocusOut, 100, false, false, false },
        { rt::Key::Tab, 200, true, true, false },
        // The scene itself still wraps.
        { rt::Key::Tab, 0, true, false, true },
    };
    for (const Step& step : steps) {
        backend.key({ step.key });
        loop.step(rt::FrameLoop::Wait::Never);
        SCOPED_TRACE(static_cast<int>(step.key));
        EXPECT_EQ(focus_y(), step.focus_y);
        EXPECT_EQ(backend.outlines().size(), step.ring ? 1u : 0u);
        EXPECT_EQ(scene.tab_would_wrap(rt::Key::Tab), step.tab_wraps);
        EXPECT_EQ(scene.tab_would_wrap(rt::Key::BackTab), step.back_tab_wraps);
        EXPECT_FALSE(scene.tab_would_wrap(rt::Key::Down));
    }

    // With no stop at all, Tab has nowhere to go but away, and coming back
    // finds nothing to show.
    scene.remove_all(pad);
    loop.step(rt::FrameLoop::Wait::Never);
    EXPECT_TRUE(scene.tab_would_wrap(rt::Key::Tab));
    EXPECT_TRUE(scene.tab_would_wrap(rt::Key::BackTab));
    backend.key({ rt::Key::FocusInFirst });
    loop.step(rt::FrameLoop::Wait::Never);
    EXPECT_FALSE(scene.focused());
    EXPECT_TRUE(backend.outlines().empty());
}

// What the scene promises beyond a single press: each case sets up its
// elements outside any walk, runs one frame with the pointer away from them,
// gives its input and runs three more.
struct ContractCase {
    const char* name;
    std::map<std::string, Probe::Actions> kinds;
    std::vector<std::pair<std::string, rt::Point>> placed;
    std::function<void(rt::HeadlessBackend&)> input;
    std::vector<std::string> expected_log;
    // The kind that has the focus at the end.
    std::optional<std::string> expected_focus {};
    // What the first exception out of the frames says, if one is due.
    std::optional<std::string> thrown {};
    // More checks, on the scene as the frames left it.
    std::function<void(rt::Scene&)> then {};
};

void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

class ContractCases : public testing::TestWithParam<ContractCase> { };

TEST_P(ContractCases, HoldWhatTheSceneSays)
{
    const ContractCase& c = GetParam();
    rt::KindRegistry kinds;
    add_probes(kinds, c.kinds);
    rt::HeadlessBackend backend;
    rt::Scene scene(kinds, backend, {});
    rt::FrameLoop loop(scene, backend, backend);
    scene.start();
    for (const auto& [kind, at] : c.placed)
        scene.create(rt::Kind(kind), at);
    backend.move({ 300, 300 });
    loop.step(rt::FrameLoop::Wait::Never);
    g_log.clear();

    c.input(backend);
    std::optional<std::string> thrown;
    for (int frame = 0; frame < 3; ++frame) {
        try {
            loop.step(rt::FrameLoop::Wait::Never);
        } catch (const std::exception& error) {
            if (!thrown)
                thrown = error.what();
        }
    }
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(g_log, c.expected_log);
    if (c.expected_focus) {
        std::string focused = "nothing";
        for (const rt::Element* element : scene.elements()) {
            if (element->id() == scene.focused())
                focused = element->kind().name();
        }
        EXPECT_EQ(focused, *c.expected_focus);
    }
    if (c.then)
        c.then(scene);
}

const Probe::Actions end_on_escape { .escape = [](Probe& p) { p.the_scene().end_program(); } };
const Probe::Actions create_while_drawn { .draw = [](const Probe& p) {
    if (p.is_hovered())
        p.scene_kept().create(drawer, { 300, 300 });
} };
const Probe::Actions throw_on_press { .press = [](Probe& p) {
    p.remove_me();
    throw std::runtime_error("a handler failed");
} };

INSTANTIATE_TEST_SUITE_P(Scene, ContractCases,
    testing::Values(
        // The focus rests on the last stop; the pressed element takes it and
        // removes itself: the focus moves on from where the pressed one stood.
        ContractCase { .name = "FocusMovesOnFromAPressedElementThatGoes",
            .kinds = { { "pad", {} }, { "leaver", remove_self_on_press } },
            .placed = { { "pad", { 0, 0 } }, { "leaver", { 0, 40 } }, { "pad", { 0, 80 } }, { "pad", { 0, 120 } } },
            .input = [](rt::HeadlessBackend& backend) {
                backend.key({ rt::Key::BackTab });
                backend.press({ 5, 45 });
            },
            .expected_log = { "leaver#2 enter", "leaver#2 press" },
            .expected_focus = "pad",
            .then = [](rt::Scene& scene) {
                ASSERT_TRUE(scene.focused());
                for (const rt::Element* element : scene.elements()) {
                    if (element->id() == scene.focused()) {
                        EXPECT_EQ(element->position(), (rt::Point { 0, 80 }));
                    }
                }
            } },
        // Frames that nobody sees are left undrawn, which is sound only if
        // drawing changes nothing.
        ContractCase { .name = "DrawingCannotChangeTheScene",
            .kinds = { { "drawer", create_while_drawn } },
            .placed = { { "drawer", { 0, 0 } } },
            .input = [](rt::HeadlessBackend& backend) { backend.move({ 5, 5 }); },
            .expected_log = { "drawer#1 enter" },
            .thrown = "the scene was changed while it was drawn",
            .then = [](rt::Scene& scene) { EXPECT_EQ(scene.count(drawer), 1u); } },
        // The walk stops at once: the second element's Escape never runs,
        // nor does the update, and nothing is drawn.
        ContractCase { .name = "EndProgramStopsTheWalkAtOnce",
            .kinds = { { "ender", end_on_escape }, { "later", {} } },
            .placed = { { "ender", { 0, 0 } }, { "later", { 0, 40 } } },
            .input = [](rt::HeadlessBackend& backend) { backend.escape(); },
            .expected_log = { "ender#1 escape" },
            .then = [](rt::Scene& scene) { EXPECT_TRUE(scene.ended()); } },
        // A handler that throws leaves the walk it was in: the scene can
        // still destroy what was removed and restart.
        ContractCase { .name = "AHandlerThatThrowsLeavesTheWalk",
            .kinds = { { "thrower", throw_on_press }, { "pad", {} } },
            .placed = { { "thrower", { 0, 0 } }, { "pad", { 0, 40 } } },
            .input = [](rt::HeadlessBackend& backend) { backend.press({ 5, 5 }); },
            .expected_log = { "thrower#1 enter", "thrower#1 press" },
            .thrown = "a handler failed",
            .then = [](rt::Scene& scene) {
                scene.restart();
                EXPECT_TRUE(scene.elements().empty());
            } },
        // A finger shows where it is at once but presses only as it lifts,
        // and only what it lifts from among the elements it went down on.
        ContractCase { .name = "AFingerPressesAsItLiftsNotAsItLands",
            .kinds = { { "pad", {} } },
            .placed = { { "pad", { 0, 0 } } },
            .input = [](rt::HeadlessBackend& backend) { backend.touch_down({ 5, 5 }); },
            .expected_log = { "pad#1 enter" } },
        ContractCase { .name = "AFingerLiftedOnItsElementPressesIt",
            .kinds = { { "pad", {} }, { "plain", {} } },
            .placed = { { "pad", { 0, 0 } }, { "plain", { 10, 10 } } },
            .input = [](rt::HeadlessBackend& backend) {
                backend.touch_down({ 5, 5 });
                backend.touch_up({ 12, 12 });
            },
            // The plain one lies under the lift only: it gets nothing.
            .expected_log = { "pad#1 enter", "plain#2 enter", "pad#1 press" },
            .expected_focus = "pad" },
        ContractCase { .name = "AFingerSlidOffItsElementPressesNothing",
            .kinds = { { "pad", {} } },
            .placed = { { "pad", { 0, 0 } }, { "pad", { 0, 40 } } },
            .input = [](rt::HeadlessBackend& backend) {
                backend.touch_down({ 5, 5 });
                backend.move({ 5, 45 });
                backend.touch_up({ 5, 45 });
            },
            .expected_log = { "pad#1 enter", "pad#1 leave", "pad#2 enter" } },
        ContractCase { .name = "ACancelledTouchPressesNothing",
            .kinds = { { "pad", {} } },
            .placed = { { "pad", { 0, 0 } } },
            .input = [](rt::HeadlessBackend& backend) {
                backend.touch_down({ 5, 5 });
                backend.touch_cancel();
                backend.touch_up({ 5, 5 });
            },
            .expected_log = { "pad#1 enter" } }),
    [](const auto& info) { return std::string(info.param.name); });

}
