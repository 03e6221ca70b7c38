// The two arrangements of the screen: a portrait window gets the portrait
// one from the start, and a window turned across square switches at once,
// keeping everything that is on the screen.
#include "program_fixture.h"

#include "app/layout.h"
#include "app/state.h"
#include "controls/letter_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

namespace kinds = corvella::kinds;
namespace layout = corvella::app::layout;
using corvella::testing::ProgramFixture;

constexpr rt::Size Upright { 540, 960 };
constexpr rt::Size Wide { 960, 540 };

std::map<std::string, rt::Point> positions(rt::Scene& scene)
{
    std::map<std::string, rt::Point> found;
    for (const rt::Element* element : scene.elements())
        found.emplace(std::string(element->kind().name()), element->position());
    return found;
}

std::vector<std::string> drawn_texts(ProgramFixture& app)
{
    std::vector<std::string> texts;
    for (const auto& text : app.backend().texts())
        texts.push_back(text.text);
    return texts;
}

// Every picture inside the scene, none over another but its stacked copies.
void expect_clear_and_inside(rt::Scene& scene, rt::Size size, const std::string& state)
{
    std::vector<std::pair<rt::Kind, rt::Rect>> areas;
    for (const rt::Element* element : scene.elements()) {
        rt::Rect area = element->hit_area();
        if (area.empty())
            continue;
        EXPECT_TRUE(area.x >= 0 && area.y >= 0 && area.x + area.width <= size.width && area.y + area.height <= size.height)
            << state << ": " << element->kind() << " runs off the scene";
        for (const auto& [kind, other] : areas) {
            if (kind == element->kind() && other == area)
                continue;
            bool apart = area.x >= other.x + other.width || other.x >= area.x + area.width || area.y >= other.y + other.height
                || other.y >= area.y + area.height;
            EXPECT_TRUE(apart) << state << ": " << element->kind() << " over " << kind;
        }
        areas.emplace_back(element->kind(), area);
    }
}

TEST(Arrangement, TypicalUseInAnUprightWindow)
{
    ProgramFixture app(7, Upright);
    EXPECT_EQ(app.backend().scene_size(), layout::Portrait.scene);
    EXPECT_EQ(app.scene().position_of(kinds::btn_gender), layout::Portrait.gender_button);
    EXPECT_EQ(app.scene().position_of(kinds::obj_trademarkNav), layout::Portrait.maker_mark);

    app.press(kinds::btn_gender);
    EXPECT_EQ(app.scene().position_of(kinds::btn_letter), layout::Portrait.gender_panel_open.letter);
    app.press(kinds::btn_female);
    EXPECT_EQ(app.state().Gender(), "Female");
    EXPECT_EQ(app.scene().position_of(kinds::btn_letter), layout::Portrait.closed.letter);
    app.press(kinds::btn_letter);
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), layout::Portrait.letter_panel_open.generate);
    // Six to a row: M is the first of the third row, under the letter button.
    rt::Point letter = layout::Portrait.letter_panel_open.letter;
    EXPECT_EQ(app.scene().position_of(kinds::btn_M), (rt::Point { letter.x, letter.y + 16 + 2 * 34 }));
    app.press(kinds::btn_M);
    EXPECT_EQ(app.state().Letter(), "M");
    app.press(kinds::btn_generate);

    // The suggestion on two lines, both centred on the narrow scene.
    auto opening = app.text("What about");
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->text, "What about");
    EXPECT_EQ(opening->at.x, layout::Portrait.scene.width / 2);
    auto texts = app.backend().texts();
    auto name = std::find_if(texts.begin(), texts.end(), [&](const auto& text) { return text.at.y == opening->at.y + layout::Portrait.suggestion_line_step; });
    ASSERT_NE(name, texts.end());
    EXPECT_EQ(name->text.front(), 'M');
    EXPECT_EQ(name->text.back(), '?');
    EXPECT_EQ(name->align, rt::Align::Center);

    // A restart stays upright, the maker mark included.
    app.press(kinds::btn_generate);
    EXPECT_FALSE(app.text("What about"));
    EXPECT_EQ(app.state().Gender(), "Male");
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), layout::Portrait.closed.generate);
    EXPECT_EQ(app.scene().position_of(kinds::obj_trademarkNav), layout::Portrait.maker_mark);
}

struct Turn {
    const char* state;
    std::function<void(ProgramFixture&)> reach;
};

TEST(Arrangement, TurningKeepsEverythingAndPutsItBackExactly)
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
    for (const auto& turn : turns) {
        // Each program starts in the arrangement of its own window, whatever
        // the one before was left in.
        ProgramFixture app(11, Wide);
        ASSERT_EQ(app.scene().position_of(kinds::btn_gender), layout::Landscape.gender_button) << turn.state;
        turn.reach(app);
        const auto before = positions(app.scene());
        const auto texts = drawn_texts(app);
        const auto focused = app.focused_kind();
        const std::string gender = app.state().Gender();
        const std::string letter = app.state().Letter();
        const int gender_codec = app.state().GenderCodec();
        const int letter_codec = app.state().LetterCodec();
        const std::size_t count = app.scene().elements().size();

        app.backend().resize(Upright);
        app.settle();
        EXPECT_EQ(app.backend().scene_size(), layout::Portrait.scene) << turn.state;
        EXPECT_EQ(app.scene().elements().size(), count) << turn.state;
        EXPECT_EQ(app.focused_kind(), focused) << turn.state;
        EXPECT_EQ(app.state().Gender(), gender);
        EXPECT_EQ(app.state().Letter(), letter);
        EXPECT_EQ(app.state().GenderCodec(), gender_codec);
        EXPECT_EQ(app.state().LetterCodec(), letter_codec);
        EXPECT_EQ(app.scene().position_of(kinds::obj_trademarkNav), layout::Portrait.maker_mark) << turn.state;
        EXPECT_EQ(app.scene().position_of(kinds::btn_gender), layout::Portrait.gender_button) << turn.state;
        if (app.scene().count(kinds::btn_A) > 0) {
            EXPECT_EQ(app.scene().position_of(kinds::btn_G), layout::option_place(layout::Portrait.letter_options, layout::Portrait.letter_panel_open.letter, 6))
                << turn.state;
        }
        if (app.scene().count(kinds::obj_name) > 0) {
            EXPECT_TRUE(app.text("What about")) << turn.state;
        }
        expect_clear_and_inside(app.scene(), layout::Portrait.scene, turn.state);

        app.backend().resize(Wide);
        app.settle();
        EXPECT_EQ(app.backend().scene_size(), layout::Landscape.scene) << turn.state;
        EXPECT_EQ(positions(app.scene()), before) << turn.state;
        EXPECT_EQ(drawn_texts(app), texts) << turn.state;
        EXPECT_EQ(app.focused_kind(), focused) << turn.state;
    }
}

TEST(Arrangement, AnOptionPressedUprightLandsWhereItWouldWide)
{
    ProgramFixture app(5, Wide);
    app.press(kinds::btn_letter);
    app.backend().resize(Upright);
    app.settle();
    app.press(kinds::btn_Q);
    EXPECT_EQ(app.state().Letter(), "Q");
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), layout::Portrait.closed.generate);
    EXPECT_EQ(app.scene().count(kinds::btn_A), 0u);
    app.backend().resize(Wide);
    app.settle();
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), layout::Landscape.closed.generate);
    EXPECT_EQ(app.text_at(*app.scene().position_of(kinds::btn_letter) + layout::CaptionOffset)->text, "Q");
}

}
