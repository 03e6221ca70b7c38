// The real backend on SDL's dummy video driver, which stands in for a
// display, so these need no X server: start-up failures, the first window's
// size, drawing only what changed, and the text cache.
#include "program/program.h"
#include "app/layout.h"
#include "app/state.h"
#include "assets/assets.h"
#include "runtime/core/random.h"
#include "runtime/window/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <tuple>

namespace {

// A header that promises a 4 x 4 picture, and no pixels.
const std::vector<unsigned char> truncated = [] {
    std::vector<unsigned char> block = rt::make_pixel_block({ 4, 4 }, {});
    block.resize(rt::pixel_block_header);
    return block;
}();

struct BadAsset {
    const char* name;
    rt::ImageAsset image;
    const char* message;
};

void PrintTo(const BadAsset& bad, std::ostream* os) { *os << bad.name; }

class StartupFailures : public testing::TestWithParam<BadAsset> {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_P(StartupFailures, NameWhatFailed)
{
    const BadAsset& bad = GetParam();
    try {
        rt::SdlBackend backend({ .title = "test", .scene_size = { 96, 54 }, .images = { &bad.image }, .fonts = corvella::assets::fonts() });
        FAIL() << "started with a broken image";
    } catch (const rt::StartupError& error) {
        EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(SdlBackend, StartupFailures,
    testing::Values(
        BadAsset { "Truncated", { "spr_truncated", truncated.data(), truncated.data() + truncated.size(), 1 }, "cannot decode image spr_truncated" },
        // The real picture, claimed to hold more frames than it does.
        BadAsset { "WrongFrameCount",
            { "spr_wrongFrames", corvella::assets::maker_mark_image.begin, corvella::assets::maker_mark_image.end, 5 },
            "image spr_wrongFrames does not hold its frames" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlBackend, StartsWithTheRealAssets)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_NO_THROW(rt::SdlBackend({ .title = "test",
        .scene_size = { 960, 540 },
        .images = corvella::assets::screen_images(),
        .fonts = corvella::assets::fonts(),
        .icon = &corvella::assets::icon_image }));
}

}

// --- Drawing only what changed ------------------------------------------------
// SDL's dummy driver gives the window a surface in memory, so the pixels that
// the backend leaves there can be set against the same frame drawn whole.

namespace {

using Pixels = rt::SdlBackend::Pixels;

rt::SdlBackend::Options window_options(rt::Size scene)
{
    return { .title = "test",
        .scene_size = scene,
        .images = corvella::assets::screen_images(),
        .fonts = corvella::assets::fonts() };
}

// Empty if the two are the same, else where they first differ.
std::string first_difference(const Pixels& shown, const Pixels& whole)
{
    if (shown.width != whole.width || shown.height != whole.height)
        return "sizes differ";
    for (std::size_t i = 0; i < shown.data.size(); ++i) {
        if (shown.data[i] != whole.data[i]) {
            return "pixel (" + std::to_string(i % static_cast<std::size_t>(shown.width)) + ", "
                + std::to_string(i / static_cast<std::size_t>(shown.width)) + ") differs";
        }
    }
    return {};
}

long long area_of(const std::vector<rt::Rect>& rects)
{
    long long total = 0;
    for (rt::Rect r : rects)
        total += static_cast<long long>(r.width) * r.height;
    return total;
}

void resize(rt::SdlBackend& backend, int width, int height)
{
    SDL_SetWindowSize(backend.window(), width, height);
    while (backend.poll()) {
    }
}

// Frames of random calls, each a few changes away from the last: moved,
// new, removed, swapped and recoloured calls, pictures, text with and
// without a halo and outlines, half off the scene, no fill or a second one;
// in windows of the scene's size, scaled and letterboxed.
TEST(SdlBackendDamage, FramesDrawnInPartsLeaveThePixelsOfWholeFrames)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::SdlBackend backend(window_options({ 960, 540 }));
    std::mt19937 random(5);
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto images = corvella::assets::screen_images();
    const auto fonts = corvella::assets::fonts();
    const std::vector<std::string> texts { "Corvella", "What about Wesley?", "A", "No Preference", "Generate A New Name" };
    const std::vector<rt::Color> colours { { 40, 168, 217 }, { 255, 145, 174 }, rt::White, rt::Black };

    struct Call {
        int kind;
        const rt::ImageAsset* image;
        int frame;
        const rt::FontAsset* font;
        std::string text;
        rt::Color colour;
        rt::Align align;
        std::optional<rt::Halo> halo;
        rt::Point at;
        int width;
    };
    auto random_call = [&]() {
        Call call {};
        call.kind = uniform(0, 9) == 0 ? 0 : uniform(1, 3);
        call.image = images[static_cast<std::size_t>(uniform(0, static_cast<int>(images.size()) - 1))];
        call.frame = uniform(0, call.image->frames - 1);
        call.font = fonts[static_cast<std::size_t>(uniform(0, 1))];
        call.text = texts[static_cast<std::size_t>(uniform(0, static_cast<int>(texts.size()) - 1))];
        call.colour = colours[static_cast<std::size_t>(uniform(0, 3))];
        call.align = static_cast<rt::Align>(uniform(0, 2));
        if (uniform(0, 1))
            call.halo = rt::Halo { rt::Black, uniform(1, 4) / 2.0f };
        call.at = { uniform(-60, 1000), uniform(-30, 560) };
        call.width = uniform(1, 3);
        return call;
    };
    auto draw = [&](const std::vector<Call>& calls) {
        backend.begin_frame();
        for (const Call& call : calls) {
            if (call.kind == 0)
                backend.fill(call.colour);
            else if (call.kind == 1)
                backend.draw_image(*call.image, call.frame, call.at);
            else if (call.kind == 2)
                backend.draw_text(call.text, *call.font, call.colour, call.align, call.at, call.halo);
            else
                backend.draw_outline({ call.at.x, call.at.y, 30 + call.frame * 40, 20 + call.width * 10 }, call.colour, call.width);
        }
        backend.end_frame();
    };

    std::vector<Call> calls { random_call() };
    calls[0].kind = 0;
    for (int i = 0; i < 12; ++i)
        calls.push_back(random_call());
    draw(calls);
    for (auto [width, height] : { std::pair { 960, 540 }, { 1600, 900 }, { 1000, 700 }, { 700, 700 } }) {
        resize(backend, width, height);
        const long long window_area = static_cast<long long>(width) * height;
        int partial_frames = 0;
        for (int frame = 0; frame < 80; ++frame) {
            for (int change = uniform(0, 3); change > 0; --change) {
                std::size_t at = calls.empty() ? 0 : static_cast<std::size_t>(uniform(0, static_cast<int>(calls.size()) - 1));
                switch (calls.empty() ? 1 : uniform(0, 5)) {
                case 0:
                    calls[at].at.x += uniform(-40, 40);
                    calls[at].at.y += uniform(-20, 20);
                    break;
                case 1:
                    if (calls.size() < 40)
                        calls.insert(calls.begin() + static_cast<std::ptrdiff_t>(at), random_call());
                    break;
                case 2:
                    calls.erase(calls.begin() + static_cast<std::ptrdiff_t>(at));
                    break;
                case 3:
                    if (at + 1 < calls.size())
                        std::swap(calls[at], calls[at + 1]);
                    break;
                case 4:
                    calls[at].colour = colours[static_cast<std::size_t>(uniform(0, 3))];
                    calls[at].frame = uniform(0, calls[at].image->frames - 1);
                    calls[at].halo = calls[at].halo ? std::nullopt : std::optional(rt::Halo { rt::Black, 1.0f });
                    break;
                default:
                    calls[at].text = texts[static_cast<std::size_t>(uniform(0, static_cast<int>(texts.size()) - 1))];
                    break;
                }
            }
            draw(calls);
            partial_frames += area_of(backend.last_redrawn()) < window_area;
            std::string difference = first_difference(backend.window_pixels(), backend.whole_frame_pixels());
            ASSERT_EQ(difference, "") << "frame " << frame << " in " << width << " x " << height;
        }
        // Else the comparison above would show little.
        EXPECT_GT(partial_frames, 40) << width << " x " << height;
    }
}

// The program itself, driven by pointer events as SDL delivers them.
class SdlProgram {
public:
    explicit SdlProgram(int width, int height)
        : m_backend(window_options(corvella::app::layout::Landscape.scene))
        , m_program(m_backend.backend())
    {
        m_program.loop().step(rt::FrameLoop::Wait::Never);
        resize(m_backend, width, height);
        settle();
        m_scale = std::min(width / double(corvella::app::layout::Landscape.scene.width), height / double(corvella::app::layout::Landscape.scene.height));
        m_offset = { (width - int(std::lround(corvella::app::layout::Landscape.scene.width * m_scale))) / 2, (height - int(std::lround(corvella::app::layout::Landscape.scene.height * m_scale))) / 2 };
    }

    rt::SdlBackend& backend() { return m_backend; }
    const corvella::app::State& state() const { return m_program.state(); }

    void move(rt::Point to)
    {
        SDL_Event event {};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = window_x(to.x);
        event.motion.y = window_y(to.y);
        SDL_PushEvent(&event);
    }
    void press(rt::Point at)
    {
        move(at);
        SDL_Event event {};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = window_x(at.x);
        event.button.y = window_y(at.y);
        SDL_PushEvent(&event);
    }
    void key(SDL_Keycode sym)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        SDL_PushEvent(&event);
    }
    // Runs passes until all is shown; returns the area that they redrew.
    long long settle()
    {
        long long redrawn = 0;
        for (int pass = 0; pass < 10; ++pass) {
            std::uint64_t before = m_backend.frames_drawn();
            m_program.loop().step(rt::FrameLoop::Wait::Never);
            if (m_backend.frames_drawn() != before)
                redrawn += area_of(m_backend.last_redrawn());
            if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && m_program.scene().settled())
                break;
        }
        return redrawn;
    }

private:
    int window_x(int x) const { return m_offset.x + int(std::lround((x + 0.5) * m_scale)); }
    int window_y(int y) const { return m_offset.y + int(std::lround((y + 0.5) * m_scale)); }

    rt::SdlBackend m_backend;
    corvella::Program m_program;
    double m_scale = 1.0;
    rt::Point m_offset;
};

class SdlBackendDamageOfTypicalUse : public testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_P(SdlBackendDamageOfTypicalUse, RedrawsWhatChangedAndLeavesThePixelsOfWholeFrames)
{
    auto [width, height] = GetParam();
    const double window = double(width) * height;
    rt::Random::program().fix_seed(3);
    SdlProgram app(width, height);
    struct Step {
        const char* what;
        std::function<void(SdlProgram&)> input;
        // Of the window's area, at most; 1 is the whole window, and also at
        // least the scene's part of it.
        double redrawn;
    };
    const rt::Point away { 700, 400 };
    const std::vector<Step> steps {
        { "pointer in the window", [&](SdlProgram& p) { p.move(away); }, 0.0 },
        { "hover on the gender button", [](SdlProgram& p) { p.move({ 300, 120 }); }, 0.02 },
        { "hover off", [&](SdlProgram& p) { p.move(away); }, 0.02 },
        { "suggestion", [](SdlProgram& p) { p.press({ 300, 248 }); }, 0.06 },
        { "another suggestion after a restart", [](SdlProgram& p) { p.press({ 300, 248 }); p.press({ 300, 248 }); }, 0.06 },
        { "gender panel", [](SdlProgram& p) { p.press({ 300, 120 }); }, 0.30 },
        { "Female", [](SdlProgram& p) { p.press({ 300, 186 }); }, 1.0 },
        { "letter panel", [](SdlProgram& p) { p.press({ 300, 184 }); }, 0.30 },
        { "M", [](SdlProgram& p) { p.press({ 616, 218 }); }, 0.30 },
        { "restart to a blue screen", [](SdlProgram& p) { p.press({ 300, 248 }); p.press({ 300, 248 }); }, 1.0 },
        { "the focus ring, by Tab", [](SdlProgram& p) { p.key(SDLK_TAB); }, 0.03 },
        // From Generate to the suggestion's line, the widest stop.
        { "the ring to the next element", [](SdlProgram& p) { p.key(SDLK_TAB); }, 0.04 },
        { "pointer out of the window", [](SdlProgram&) {
             SDL_Event event {};
             event.type = SDL_WINDOWEVENT;
             event.window.event = SDL_WINDOWEVENT_LEAVE;
             SDL_PushEvent(&event);
         }, 0.02 },
    };
    for (const Step& step : steps) {
        step.input(app);
        long long redrawn = app.settle();
        if (step.redrawn == 1.0) {
            // The frames that follow it may redraw a hover frame or two.
            EXPECT_GE(redrawn / window, 0.99) << step.what;
            EXPECT_LE(redrawn / window, 1.1) << step.what;
        } else {
            EXPECT_LE(redrawn / window, step.redrawn) << step.what;
            if (step.redrawn > 0.0) {
                EXPECT_GT(redrawn, 0) << step.what << " changed nothing";
            }
        }
        std::string difference = first_difference(app.backend().window_pixels(), app.backend().whole_frame_pixels());
        ASSERT_EQ(difference, "") << step.what;
    }
    rt::Random::program().unfix_seed();
}

INSTANTIATE_TEST_SUITE_P(SdlBackend, SdlBackendDamageOfTypicalUse,
    testing::Values(std::pair { 960, 540 }, std::pair { 3840, 2160 }, std::pair { 1366, 768 }),
    [](const auto& info) { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });

TEST(SdlBackendTextCache, KeepsToItsBudgetAndDropsLinesOfAScaleGone)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::SdlBackend backend(window_options({ 960, 540 }));
    const rt::FontAsset& title = *corvella::assets::fonts()[1];
    auto show = [&](const std::string& line) {
        backend.begin_frame();
        backend.fill(rt::Black);
        backend.draw_text(line, title, rt::White, rt::Align::Center, { 480, 288 }, rt::NoHalo);
        backend.end_frame();
    };
    resize(backend, 3840, 2160);
    std::size_t largest = 0;
    for (int i = 0; i < 300; ++i) {
        std::size_t before = backend.text_cache_bytes();
        show("What about Name Number " + std::to_string(i) + "?");
        largest = std::max(largest, backend.text_cache_bytes() - std::min(before, backend.text_cache_bytes()));
        ASSERT_LE(backend.text_cache_bytes(), backend.text_cache_budget() + largest) << "after line " << i;
    }
    EXPECT_GT(backend.text_cache_bytes(), backend.text_cache_budget() / 2);
    // Back at the scene's own size, the lines rendered four times as large
    // are of no use any more.
    resize(backend, 960, 540);
    show("What about Wesley?");
    EXPECT_LT(backend.text_cache_bytes(), largest);
}

// A line that stays on the screen while many others come and go is never
// the one to go, and a change of the whole screen then renders no line that
// was on it.
TEST(SdlBackendTextCache, KeepsTheLinesThatStayOnTheScreen)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::SdlBackend backend(window_options({ 960, 540 }));
    const rt::FontAsset& title = *corvella::assets::fonts()[1];
    const rt::FontAsset& body = *corvella::assets::fonts()[0];
    auto show = [&](rt::Color background, const std::string& line) {
        backend.begin_frame();
        backend.fill(background);
        backend.draw_text("Corvella", title, rt::White, rt::Align::Center, { 480, 16 }, rt::Halo { rt::Black, 2.0f });
        backend.draw_text("A Kessomar Application", body, rt::White, rt::Align::Right, { 956, 520 }, rt::Halo { rt::Black, 1.5f });
        backend.draw_text(line, title, rt::White, rt::Align::Center, { 480, 288 }, rt::NoHalo);
        backend.end_frame();
    };
    resize(backend, 3840, 2160);
    show(rt::Black, "What about Wesley?");
    for (int i = 0; i < 300; ++i)
        show(rt::Black, "What about Name Number " + std::to_string(i) + "?");
    ASSERT_LE(backend.text_cache_bytes(), backend.text_cache_budget() * 2);
    const std::uint64_t rendered = backend.lines_rendered();
    show(rt::White, "What about Name Number 299?");
    EXPECT_EQ(backend.lines_rendered(), rendered) << "a whole-screen change rendered lines that stayed on the screen";
}

// At 7680 x 4320 the busiest screens fit the cache: choosing a gender again
// and again, with the panels and a suggestion between, renders no line
// once each has been seen.
TEST(SdlBackendTextCache, RendersNoLineTwiceAt8K)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    rt::Random::program().fix_seed(3);
    SdlProgram app(7680, 4320);
    auto round = [&] {
        app.press({ 300, 248 }); // a suggestion
        app.settle();
        app.press({ 300, 184 }); // the letter panel over it
        app.settle();
        app.press({ 548, 250 }); // No Preference
        app.settle();
        app.press({ 300, 248 }); // a restart
        app.settle();
        for (int option : { 186, 218, 154 }) { // Female, Undetermined, Male
            app.press({ 300, 120 });
            app.settle();
            app.press({ 300, option });
            app.settle();
        }
    };
    round();
    const std::uint64_t rendered = app.backend().lines_rendered();
    round();
    round();
    // Only the suggestions may be new: one from Generate and one from the
    // letter chosen, a round.
    EXPECT_LE(app.backend().lines_rendered() - rendered, 4u);
    EXPECT_LE(app.backend().text_cache_bytes(), app.backend().text_cache_budget());
    rt::Random::program().unfix_seed();
}

TEST(SdlBackendFirstWindow, FitsTheUsableAreaKeepingTheSceneShape)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    struct Case {
        rt::Size scene;
        SDL_Rect expected;
    };
    // The dummy display is 1024 x 768.
    for (const Case& c : { Case { { 960, 540 }, { 32, 114, 960, 540 } }, Case { { 1920, 1080 }, { 0, 96, 1024, 576 } },
             Case { { 1000, 2000 }, { 320, 0, 384, 768 } } }) {
        rt::SdlBackend backend(window_options(c.scene));
        SDL_Rect usable;
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
        ASSERT_EQ(usable.w, 1024);
        ASSERT_EQ(usable.h, 768);
        SDL_Rect got;
        SDL_GetWindowPosition(backend.window(), &got.x, &got.y);
        SDL_GetWindowSize(backend.window(), &got.w, &got.h);
        EXPECT_EQ(std::tie(got.x, got.y, got.w, got.h), std::tie(c.expected.x, c.expected.y, c.expected.w, c.expected.h))
            << c.scene.width << " x " << c.scene.height;
    }
}

}

namespace {

// Keys as a layout gives them: what the key types, and where it sits.
struct LayoutKey {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode place;
    // The letter chosen, or the letter panel still open without a choice.
    const char* chosen;
};

void PrintTo(const LayoutKey& key, std::ostream* os) { *os << key.what; }

class SdlBackendLetterKeys : public testing::TestWithParam<LayoutKey> {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_P(SdlBackendLetterKeys, ChooseByTheLetterTypedOrByPlace)
{
    const LayoutKey& key = GetParam();
    SdlProgram app(960, 540);
    app.press({ 300, 184 });
    app.settle();
    ASSERT_EQ(app.state().Letter(), corvella::app::LetterNoPreference);
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key.sym;
    event.key.keysym.scancode = key.place;
    SDL_PushEvent(&event);
    app.settle();
    EXPECT_EQ(app.state().Letter(), key.chosen);
}

INSTANTIATE_TEST_SUITE_P(SdlBackend, SdlBackendLetterKeys,
    testing::Values(
        // Russian: the key at Q types a Cyrillic letter.
        LayoutKey { "CyrillicAtQ", 0x439, SDL_SCANCODE_Q, "Q" },
        LayoutKey { "GreekAtW", 0x3C2, SDL_SCANCODE_W, "W" },
        // French and German: a Latin letter counts wherever it sits.
        LayoutKey { "FrenchAAtQ", SDLK_a, SDL_SCANCODE_Q, "A" },
        LayoutKey { "GermanZAtY", SDLK_z, SDL_SCANCODE_Y, "Z" },
        // Punctuation and accented letters off the letter keys choose nothing.
        LayoutKey { "FrenchCommaAtM", SDLK_COMMA, SDL_SCANCODE_M, "No Preference" },
        LayoutKey { "FrenchEAcuteAt2", 0xE9, SDL_SCANCODE_2, "No Preference" },
        LayoutKey { "KeypadKeyAtNoLetter", SDLK_KP_5, SDL_SCANCODE_KP_5, "No Preference" }),
    [](const auto& info) { return std::string(info.param.what); });

// SDL gives the first finger on a touch screen as the left button of a
// mouse of its own: it presses as it lifts, and not at all once a second
// finger comes.
TEST(SdlBackendTouch, AFingerPressesAsItLiftsUnlessASecondComes)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlProgram app(960, 540);
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event event {};
        event.type = type;
        if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
            event.tfinger.fingerId = x;
        } else {
            event.button.which = SDL_TOUCH_MOUSEID;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    };
    push(SDL_FINGERDOWN, 1, 0);
    push(SDL_MOUSEBUTTONDOWN, 300, 120);
    app.settle();
    EXPECT_EQ(app.state().open_panel(), corvella::app::Panel::None) << "pressed as the finger landed";
    push(SDL_MOUSEBUTTONUP, 300, 120);
    push(SDL_FINGERUP, 1, 0);
    app.settle();
    EXPECT_EQ(app.state().open_panel(), corvella::app::Panel::Gender);

    push(SDL_FINGERDOWN, 1, 0);
    push(SDL_MOUSEBUTTONDOWN, 300, 184);
    push(SDL_FINGERDOWN, 2, 0);
    push(SDL_MOUSEBUTTONUP, 300, 184);
    push(SDL_FINGERUP, 2, 0);
    push(SDL_FINGERUP, 1, 0);
    app.settle();
    EXPECT_EQ(app.state().Gender(), corvella::app::GenderMale);
    EXPECT_EQ(app.state().open_panel(), corvella::app::Panel::Gender) << "a pinch chose an option";
}

TEST(SdlBackendLetterKeys, ChooseTheGenderByPlace)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlProgram app(960, 540);
    app.press({ 300, 120 });
    app.settle();
    SDL_Event event {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = 0x430; // Cyrillic a, on the F key
    event.key.keysym.scancode = SDL_SCANCODE_F;
    SDL_PushEvent(&event);
    app.settle();
    EXPECT_EQ(app.state().Gender(), corvella::app::GenderFemale);
}

}

namespace {

// Halos beyond the reach that is grown pixel by pixel are stroked; the two
// must look alike, glyphs and halo in the same places.
TEST(SdlBackendHalo, StrokedLooksAsGrown)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const rt::FontAsset& title = *corvella::assets::fonts()[1];
    const rt::FontAsset& body = *corvella::assets::fonts()[0];
    auto draw = [&](int largest_grown, int width, int height) {
        rt::SdlBackend::Options options = window_options({ 960, 540 });
        options.largest_grown_halo = largest_grown;
        rt::SdlBackend backend(options);
        resize(backend, width, height);
        backend.begin_frame();
        backend.fill({ 255, 145, 174 });
        backend.draw_text("What about Marilyn?", title, rt::White, rt::Align::Center, { 480, 288 }, rt::Halo { { 16, 24, 40 }, 2.0f });
        backend.draw_text("A Kessomar Application", body, rt::White, rt::Align::Right, { 956, 520 }, rt::Halo { { 16, 24, 40 }, 1.5f });
        backend.end_frame();
        return backend.window_pixels();
    };
    for (auto [width, height] : { std::pair { 2880, 1620 }, { 3840, 2160 } }) {
        const Pixels grown = draw(1000, width, height);
        const Pixels stroked = draw(1, width, height);
        ASSERT_EQ(grown.data.size(), stroked.data.size());
        std::size_t differ = 0;
        std::size_t ink = 0;
        int most = 0;
        for (std::size_t i = 0; i < grown.data.size(); ++i) {
            int largest = 0;
            for (int shift : { 0, 8, 16 })
                largest = std::max(largest, std::abs(int((grown.data[i] >> shift) & 255) - int((stroked.data[i] >> shift) & 255)));
            most = std::max(most, largest);
            differ += largest > 64;
            ink += (grown.data[i] & 0xffffff) != (grown.data[0] & 0xffffff);
        }
        // Only the halo's anti-aliased rim may differ, and little of it.
        EXPECT_LT(differ, ink / 100) << width << " x " << height << ": " << differ << " of " << ink << " pixels differ, by up to " << most;
    }
}

}
