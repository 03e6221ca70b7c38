// What the program says to a screen reader: each suggestion as it is drawn,
// and the choices when a fresh start has put them back, once each, never
// every frame. A choice made in a panel is not said: the focus goes back to
// its button, whose name says it.
#include "program_fixture.h"

#include "app/state.h"
#include "names/name_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace kinds = corvella::kinds;
using corvella::testing::ProgramFixture;


struct Step {
    const char* what;
    std::function<void(ProgramFixture&)> act;
    // What is announced during the step, in order.
    std::vector<std::string> said;
};

TEST(Announcements, SayEachSuggestionAndTheChoicesAfterAFreshStart)
{
    ProgramFixture app;
    auto press = [](rt::Kind kind) { return [kind](ProgramFixture& app) { app.press(kind); }; };
    const Step steps[] {
        { "the gender panel opens", press(kinds::btn_gender), {} },
        { "Female", press(kinds::btn_female), {} },
        { "the letter panel opens", press(kinds::btn_letter), {} },
        { "M", press(kinds::btn_M), {} },
        { "Generate", [](ProgramFixture& app) {
             app.name_the_column("Mark", "Marilyn");
             app.press(kinds::btn_generate);
         },
            { "What about Marilyn?" } },
        { "idle frames", [](ProgramFixture& app) { for (int n = 0; n < 3; ++n) app.frame(); }, {} },
        // The suggestion moves down with the Generate button and reads the same.
        { "the gender panel opens over the suggestion", press(kinds::btn_gender), {} },
        { "Male, which changes the suggestion", press(kinds::btn_male), { "What about Mark?" } },
        { "the same letter again", [](ProgramFixture& app) {
             app.press(kinds::btn_letter);
             app.press(kinds::btn_M);
         },
            {} },
        { "Generate starts afresh", press(kinds::btn_generate), { "Male, No Preference" } },
        { "Generate shows a new one", [](ProgramFixture& app) {
             app.name_the_column("Noah", "Nora");
             app.press(kinds::btn_generate);
         },
            { "What about Noah?" } },
        { "Female by the keyboard", [](ProgramFixture& app) {
             app.key(rt::Key::BackTab);
             app.key(rt::Key::BackTab);
             app.key(rt::Key::Press);
             app.key('F');
         },
            { "What about Nora?" } },
    };

    const auto& said = app.backend().announcements();
    ASSERT_EQ(said, std::vector<std::string> {}) << "at start";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t before = said.size();
        step.act(app);
        EXPECT_EQ(std::vector<std::string>(said.begin() + static_cast<std::ptrdiff_t>(before), said.end()), step.said);
        // What is heard last of the suggestion is what the screen shows.
        if (auto drawn = app.text("What about ")) {
            auto heard = std::find_if(said.rbegin(), said.rend(), [](const std::string& line) { return line.starts_with("What about "); });
            ASSERT_NE(heard, said.rend());
            EXPECT_EQ(*heard, drawn->text);
        }
    }
}

TEST(Announcements, SayTheSuggestionExactlyAsStored)
{
    ProgramFixture app;
    app.name_the_column("Jade ", "Jade ");
    app.press(kinds::btn_generate);
    EXPECT_EQ(app.text("What about")->text, "What about Jade ?");
    EXPECT_EQ(app.backend().announcements().back(), "What about Jade ?");
}

// Ctrl+C takes the name that is shown, and says so; with none shown it
// copies and says nothing.
TEST(Announcements, CopyTakesTheNameShownAndSaysSo)
{
    ProgramFixture app;
    const auto& copied = app.backend().copied();
    const auto& said = app.backend().announcements();
    struct Step {
        const char* what;
        std::function<void(ProgramFixture&)> act;
        std::vector<std::string> copied;
        std::vector<std::string> said;
    };
    const Step steps[] {
        { "before any suggestion", [](ProgramFixture&) { }, {}, {} },
        { "with Marilyn shown", [](ProgramFixture& app) {
             app.press(kinds::btn_gender);
             app.press(kinds::btn_female);
             app.name_the_column("Mark", "Marilyn");
             app.press(kinds::btn_generate);
         },
            { "Marilyn" }, { "Copied Marilyn." } },
        { "after Male changes it", [](ProgramFixture& app) {
             app.press(kinds::btn_gender);
             app.press(kinds::btn_male);
         },
            { "Mark" }, { "Copied Mark." } },
        { "after Generate starts afresh", [](ProgramFixture& app) { app.press(kinds::btn_generate); }, {}, {} },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(app);
        const std::size_t copies = copied.size();
        const std::size_t lines = said.size();
        app.copy();
        EXPECT_EQ(std::vector<std::string>(copied.begin() + static_cast<std::ptrdiff_t>(copies), copied.end()), step.copied);
        EXPECT_EQ(std::vector<std::string>(said.begin() + static_cast<std::ptrdiff_t>(lines), said.end()), step.said);
    }
}

}
