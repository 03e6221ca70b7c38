// The three arrangements of the screen: each screen gets the one that fits
// it, large enough for its user, from the start, and a window that changes
// switches at once, keeping everything that is on the screen.
#include "program_fixture.h"

#include "app/layout.h"
#include "app/state.h"
#include "controls/letter_panel.h"
#include "runtime/core/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

namespace kinds = corvella::kinds;
namespace layout = corvella::app::layout;
using corvella::testing::ProgramFixture;

std::map<std::string, rt::Point> positions(rt::Scene& scene)
{
    std::map<std::string, rt::Point> found;
    for (const rt::Element* element : scene.elements())
        found.emplace(std::string(element->kind().name()), element->position());
    return found;
}

// The texts in the order the backend lists them, so comparing two results also compares the order.
std::vector<std::string> drawn_texts(ProgramFixture& app)
{
    std::vector<std::string> texts;
    for (const auto& text : app.backend().texts())
        texts.push_back(text.text);
    return texts;
}

// Everything a reader is told of (every picture and every line, the
// suggestion included) inside the scene, none over another but its stacked
// copies.
void expect_clear_and_inside(rt::Scene& scene, rt::Size size, const std::string& state)
{
    std::vector<rt::ReaderNode> seen;
    for (const rt::ReaderNode& node : scene.describe()) {
        const rt::Rect& area = node.area;
        if (area.empty())
            continue;
        EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= size.width && area.y + area.height <= size.height)
            << state << ": " << node.about.name << " runs off the scene";
        for (const rt::ReaderNode& other : seen) {
            bool apart = area.x >= other.area.x + other.area.width || other.area.x >= area.x + area.width
                || area.y >= other.area.y + other.area.height || other.area.y >= area.y + area.height;
            EXPECT_TRUE(apart) << state << ": " << node.about.name << " over " << other.about.name;
        }
        seen.push_back(node);
    }
}

// The screens of the page's tests: phones either way, tablets, and a
// 1280 x 720 window zoomed to 100, 200 and 400 %, whose CSS pixels are half
// and a quarter; and desktop windows, which say no least text.
struct Chosen {
    const char* screen;
    rt::ScreenMetrics metrics;
    const layout::Arrangement* arrangement;
};

void PrintTo(const Chosen& c, std::ostream* os) { *os << c.screen; }

const std::vector<Chosen> Screens {
    { "a folded phone upright, 280 x 653", { 280, 653, true, 16 }, &layout::Portrait },
    { "a small phone upright, 320 x 568", { 320, 568, true, 16 }, &layout::Portrait },
    { "a phone upright, 390 x 844", { 390, 844, true, 16 }, &layout::Portrait },
    { "a phone on its side, 844 x 390", { 844, 390, true, 16 }, &layout::Wide },
    { "a small phone on its side, 568 x 320", { 568, 320, true, 16 }, &layout::Wide },
    { "a tablet upright, 768 x 1024", { 768, 1024, true, 16 }, &layout::Portrait },
    { "a tablet on its side, 1024 x 768", { 1024, 768, true, 16 }, &layout::Wide },
    { "a 1280 x 720 page at 100 %", { 1280, 720, false, 16 }, &layout::Landscape },
    { "a 1280 x 720 page at 200 %", { 640, 360, false, 16 }, &layout::Wide },
    { "a 1280 x 720 page at 400 %", { 320, 180, false, 16 }, &layout::Portrait },
    { "a desktop window of its own size", { 960, 540, false, 0 }, &layout::Landscape },
    { "a small desktop window", { 640, 400, false, 0 }, &layout::Wide },
    { "a tall desktop window", { 540, 960, false, 0 }, &layout::Portrait },
    { "a screen of no size", { 0, 0, false, 0 }, &layout::Landscape },
};

class Choosing : public testing::TestWithParam<Chosen> { };

// The arrangement each screen gets; on a page, its scale in CSS pixels, as
// the page's canvas and view make it: the smallest text never under the
// screen's least text, a finger's targets never under 44 CSS pixels, and
// a zoom's text at least as many CSS pixels as at 100 %, so on the screen
// twice and four times as large.
TEST_P(Choosing, FitsTheScreenAndItsUser)
{
    const Chosen& c = GetParam();
    const layout::Arrangement& chosen = layout::choose(c.metrics);
    EXPECT_EQ(&chosen, c.arrangement);
    if (c.metrics.least_text == 0)
        return;
    const double least = layout::least_scale(chosen, c.metrics);
    const rt::Size window { static_cast<int>(c.metrics.width), static_cast<int>(c.metrics.height) };
    const rt::View view(chosen.scene, rt::View::surface_for(chosen.scene, window, least));
    EXPECT_EQ(view.surface().width, window.width) << "the page scrolls across";
    const double text = layout::BodyTextSize * view.scale();
    EXPECT_GE(text, 16.0 - 1e-9);
    if (c.metrics.touch) {
        EXPECT_GE(layout::LeastTarget * view.scale(), 44.0 - 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Arrangement, Choosing, testing::ValuesIn(Screens), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.screen))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// Every place that a finger presses in the arrangements for phones is a
// target of at least 32 scene pixels each way, 44 CSS pixels at the least
// scale for a finger.
TEST(Arrangement, EveryTargetIsLargeEnoughForAFinger)
{
    for (const layout::Arrangement* arrangement : { &layout::Wide, &layout::Portrait }) {
        ProgramFixture app(3, arrangement->scene);
        for (auto open : { kinds::btn_gender, kinds::btn_letter }) {
            app.press(open);
            for (const rt::Element* element : app.scene().elements()) {
                rt::Rect area = element->hit_area();
                if (area.empty() || !element->focusable())
                    continue;
                EXPECT_GE(std::min(area.width, area.height), layout::LeastTarget) << element->kind();
            }
        }
    }
}

// What a program shows in each arrangement, as a window of its shape gets it.
struct Shown {
    const char* name;
    const layout::Arrangement* arrangement;
    rt::Size window;
};

void PrintTo(const Shown& s, std::ostream* os) { *os << s.name; }

const std::vector<Shown> Arrangements {
    { "Landscape", &layout::Landscape, { 960, 540 } },
    { "Wide", &layout::Wide, layout::Wide.scene },
    { "Portrait", &layout::Portrait, { 540, 960 } },
};

class InEachArrangement : public testing::TestWithParam<Shown> { };

// The typical use, each screen on the way laid out clear inside the scene,
// the letter panel below the suggestion and the gender panel too.
TEST_P(InEachArrangement, TheTypicalUseIsLaidOutClear)
{
    const layout::Arrangement& place = *GetParam().arrangement;
    ProgramFixture app(7, GetParam().window);
    EXPECT_EQ(app.backend().scene_size(), place.scene);
    EXPECT_EQ(app.scene().position_of(kinds::btn_gender), place.gender_button);
    EXPECT_EQ(app.scene().position_of(kinds::obj_trademarkNav), place.maker_mark);
    expect_clear_and_inside(app.scene(), place.scene, "at start");

    app.press(kinds::btn_gender);
    EXPECT_EQ(app.scene().position_of(kinds::btn_letter), place.gender_panel_open.letter);
    expect_clear_and_inside(app.scene(), place.scene, "the gender panel");
    app.press(kinds::btn_female);
    EXPECT_EQ(app.state().Gender(), "Female");
    EXPECT_EQ(app.scene().position_of(kinds::btn_letter), place.closed.letter);
    app.press(kinds::btn_letter);
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), place.letter_panel_open.generate);
    EXPECT_EQ(app.scene().position_of(kinds::btn_M), layout::option_place(place.letter_options, place.letter_panel_open.letter, 12));
    expect_clear_and_inside(app.scene(), place.scene, "the letter panel");
    app.press(kinds::btn_M);
    EXPECT_EQ(app.state().Letter(), "M");
    app.press(kinds::btn_generate);

    // The suggestion, on one line or two, centred where the arrangement says.
    auto texts = app.backend().texts();
    auto opening = app.text("What about");
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->at.x, place.suggestion_centre);
    const int name_y = opening->at.y + place.suggestion_line_step;
    auto name = std::find_if(texts.begin(), texts.end(), [&](const auto& text) { return text.at.y == name_y && text.text.back() == '?'; });
    ASSERT_NE(name, texts.end());
    EXPECT_EQ(name->text.find(place.suggestion_line_step == 0 ? "What about M" : "M"), 0u) << name->text;
    EXPECT_EQ(name->align, rt::Align::Center);
    expect_clear_and_inside(app.scene(), place.scene, "a suggestion shown");
    app.press(kinds::btn_letter);
    expect_clear_and_inside(app.scene(), place.scene, "the letter panel below the suggestion");
    app.press(kinds::btn_gender);
    expect_clear_and_inside(app.scene(), place.scene, "the gender panel below the suggestion");

    // A restart stays in the arrangement, the maker mark included.
    app.press(kinds::btn_gender);
    app.press(kinds::btn_generate);
    EXPECT_FALSE(app.text("What about"));
    EXPECT_EQ(app.state().Gender(), "Male");
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), place.closed.generate);
    EXPECT_EQ(app.scene().position_of(kinds::obj_trademarkNav), place.maker_mark);
}

// A panel's options are read, and tabbed through, right after the button
// that opened it and before the next, wherever they stand.
TEST_P(InEachArrangement, AnOpenPanelIsReadAfterItsButton)
{
    ProgramFixture app(7, GetParam().window);
    for (auto [opener, first, last, next] : { std::tuple { kinds::btn_gender, "Male", "Undetermined", "Do you have a letter preference?" },
             std::tuple { kinds::btn_letter, "A", "No Preference", "Generate A New Name" } }) {
        app.press(opener);
        std::vector<std::string> read;
        for (const rt::ReaderNode& node : app.scene().describe())
            read.push_back(node.about.name);
        auto at = [&](const std::string& name) { return std::find(read.begin(), read.end(), name) - read.begin(); };
        const std::string button = opener == kinds::btn_gender ? "Gender: Male" : "Letter: No Preference";
        EXPECT_EQ(at(first), at(button) + 1) << opener;
        EXPECT_LT(at(first), at(last)) << opener;
        EXPECT_EQ(at(next), at(last) + 1) << opener;
    }
}

INSTANTIATE_TEST_SUITE_P(Arrangement, InEachArrangement, testing::ValuesIn(Arrangements), [](const auto& info) { return std::string(info.param.name); });

// A state to turn the window in: its name for failure messages, and the presses and keys that lead
// there from a fresh program.
struct Turn {
    const char* state;
    std::function<void(ProgramFixture&)> reach;
};

// From the landscape arrangement to each other and back, in each state.
TEST(Arrangement, SwitchingKeepsEverythingAndPutsItBackExactly)
{
    const std::vector<Turn> turns {
        { "at start", [](ProgramFixture&) {} },
        { "gender panel open", [](ProgramFixture& app) { app.press(kinds::btn_gender); } },
        { "letter panel open, focus on a letter",
            [](ProgramFixture& app) {
                app.press(kinds::btn_letter);
                app.key(rt::Key::Right);
            } },
        { "a suggestion shown, then the letter panel",
            [](ProgramFixture& app) {
                app.press(kinds::btn_gender);
                app.press(kinds::btn_neutral);
                app.press(kinds::btn_generate);
                app.press(kinds::btn_letter);
            } },
        { "a suggestion shown, then the gender panel opened twice",
            [](ProgramFixture& app) {
                app.press(kinds::btn_generate);
                app.press(kinds::btn_gender);
                app.press(kinds::btn_gender);
            } },
    };
    for (const Shown& to : { Arrangements[1], Arrangements[2] }) {
        const layout::Arrangement& place = *to.arrangement;
        for (const auto& turn : turns) {
            const std::string state = std::string(to.name) + ", " + turn.state;
            // Each program starts in the arrangement of its own window,
            // whatever the one before was left in.
            ProgramFixture app(11, Arrangements[0].window);
            ASSERT_EQ(app.scene().position_of(kinds::btn_gender), layout::Landscape.gender_button) << state;
            turn.reach(app);
            const auto before = positions(app.scene());
            const auto texts = drawn_texts(app);
            const auto focused = app.focused_kind();
            const std::string gender = app.state().Gender();
            const std::string letter = app.state().Letter();
            const int gender_codec = app.state().GenderCodec();
            const int letter_codec = app.state().LetterCodec();
            const std::size_t count = app.scene().elements().size();

            app.backend().resize(to.window);
            app.settle();
            EXPECT_EQ(app.backend().scene_size(), place.scene) << state;
            EXPECT_EQ(app.scene().elements().size(), count) << state;
            EXPECT_EQ(app.focused_kind(), focused) << state;
            EXPECT_EQ(app.state().Gender(), gender);
            EXPECT_EQ(app.state().Letter(), letter);
            EXPECT_EQ(app.state().GenderCodec(), gender_codec);
            EXPECT_EQ(app.state().LetterCodec(), letter_codec);
            EXPECT_EQ(app.scene().position_of(kinds::obj_trademarkNav), place.maker_mark) << state;
            EXPECT_EQ(app.scene().position_of(kinds::btn_gender), place.gender_button) << state;
            if (app.scene().count(kinds::btn_A) > 0) {
                EXPECT_EQ(app.scene().position_of(kinds::btn_G), layout::option_place(place.letter_options, place.letter_panel_open.letter, 6)) << state;
            }
            if (app.scene().count(kinds::obj_name) > 0) {
                EXPECT_TRUE(app.text("What about")) << state;
            }
            expect_clear_and_inside(app.scene(), place.scene, state);

            app.backend().resize(Arrangements[0].window);
            app.settle();
            EXPECT_EQ(app.backend().scene_size(), layout::Landscape.scene) << state;
            EXPECT_EQ(positions(app.scene()), before) << state;
            EXPECT_EQ(drawn_texts(app), texts) << state;
            EXPECT_EQ(app.focused_kind(), focused) << state;
        }
    }
}

// The same window switches when its user turns out to point with a finger,
// and the screen is asked for the finger's scale.
TEST(Arrangement, AFingerOnTheSameWindowGetsTheArrangementForIt)
{
    ProgramFixture app(5, { 1024, 768 });
    EXPECT_EQ(app.backend().scene_size(), layout::Landscape.scene);
    EXPECT_EQ(app.backend().least_scale(), 1.0);
    app.backend().set_user(true, 16);
    app.settle();
    EXPECT_EQ(app.backend().scene_size(), layout::Wide.scene);
    EXPECT_EQ(app.backend().least_scale(), 44.0 / 32);
}

TEST(Arrangement, AnOptionPressedInAnotherArrangementLandsWhereItWouldThere)
{
    ProgramFixture app(5, Arrangements[0].window);
    app.press(kinds::btn_letter);
    app.backend().resize(Arrangements[2].window);
    app.settle();
    app.press(kinds::btn_Q);
    EXPECT_EQ(app.state().Letter(), "Q");
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), layout::Portrait.closed.generate);
    EXPECT_EQ(app.scene().count(kinds::btn_A), 0u);
    app.backend().resize(Arrangements[0].window);
    app.settle();
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), layout::Landscape.closed.generate);
    EXPECT_EQ(app.text_at(*app.scene().position_of(kinds::btn_letter) + layout::CaptionOffset)->text, "Q");
}

}
