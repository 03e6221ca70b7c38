// The program as a person sees it, through the headless backend: what is
// drawn where after a sequence of pointer moves and presses.
#include "program_fixture.h"

#include "app/look.h"
#include "app/obj_trademarkNav.h"
#include "app/state.h"
#include "app/version.h"
#include "assets/assets.h"
#include "controls/gender_panel.h"
#include "controls/letter_panel.h"
#include "names/arrayNames.h"
#include "names/name_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace corvella::controls {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// LetterChoice; in the unnamed namespace below it would not be found, and failures would show the
// value some other way.
void PrintTo(const LetterChoice& choice, std::ostream* os) { *os << choice.kind; }

}

namespace {

namespace kinds = corvella::kinds;
using corvella::testing::ProgramFixture;
using Text = rt::TextCall;

using corvella::testing::LightGreen;
using corvella::testing::Pink;
using corvella::testing::SkyBlue;

// Finds the arrayNames element by its type and asks it which slot its grid was filled from. The
// answer is -1 when the scene holds no such element, so check it before using it as an index.
int row_index(rt::Scene& scene)
{
    for (const rt::Element* element : scene.elements()) {
        if (auto store = dynamic_cast<const corvella::names::arrayNames*>(element))
            return store->row_index();
    }
    return -1;
}

// The name in the slot drawn for this scene of the list for these choices.
const std::string& name_in_slot(rt::Scene& scene, int gender_codec, int letter_codec)
{
    // The cast turns a missing store's -1 into a huge index, so this needs a scene that has its
    // arrayNames element. The result refers into the shared list and is no copy: a later change to
    // that slot shows through it.
    return corvella::names::name_list(gender_codec, letter_codec)[static_cast<std::size_t>(row_index(scene))];
}

TEST(StartUp, CreatesTheScreenInOrderWithTheStartingChoices)
{
    ProgramFixture app;
    std::vector<rt::Kind> created;
    for (const rt::Element* element : app.scene().elements())
        created.push_back(element->kind());
    // The controller creates its elements inside its creation, before the
    // scene goes on to the maker mark.
    EXPECT_EQ(created, (std::vector<rt::Kind> { kinds::obj_control, kinds::btn_gender, kinds::btn_letter, kinds::btn_generate, kinds::arrayNames, kinds::obj_trademarkNav }));

    EXPECT_EQ(app.state().Gender(), "Male");
    EXPECT_EQ(app.state().GenderCodec(), 0);
    // The caption says No Preference, yet the codec is already a definite letter from 0 to 25. The
    // letter is drawn at the start and not when a name is asked for.
    EXPECT_EQ(app.state().Letter(), "No Preference");
    EXPECT_GE(app.state().LetterCodec(), 0);
    EXPECT_LE(app.state().LetterCodec(), 25);
    EXPECT_EQ(app.background(), SkyBlue);
    for (auto kind : { kinds::btn_gender, kinds::btn_letter, kinds::btn_generate })
        EXPECT_EQ(app.frame_of(kind), 0) << kind;
}

// One slot number serves the whole grid: with slot 5, each of the 2 by 26 cells holds entry 5 of
// its own list. Cells copied before the lists were loaded would not match the lists as they stand
// now.
TEST(StartUp, ListsAreLoadedBeforeTheGridIsFilledFromOneSlot)
{
    ProgramFixture app;
    // Asserted and not merely expected, because the loops below index the lists with it.
    int i = row_index(app.scene());
    ASSERT_GE(i, 0);
    ASSERT_LE(i, 199);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 26; ++column) {
            const auto& list = corvella::names::name_list(row, column);
            EXPECT_EQ(corvella::names::array[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], list[static_cast<std::size_t>(i)])
                << corvella::names::list_name(row, column);
            // The data's first name sits in slot 199 and its last in slot 0.
            EXPECT_FALSE(list[0].empty());
            EXPECT_FALSE(list[199].empty());
        }
    }
    // Column 23 is X, counting from A as 0. Slot 199 holds that list's first name, so this pins
    // the reversed order as well as the column.
    EXPECT_EQ(corvella::names::name_list(0, 23)[199], "Xavier");
}

TEST(StartUp, EveryStartingLetterOccursOverManyStarts)
{
    // Seeded from the clock, as the program is.
    rt::Random::program().unfix_seed();
    std::set<int> letters;
    // Stops as soon as 26 letters have been seen. If the draws are even and independent, the
    // chance that some letter is still missing after 600 starts is about 26 * (25/26)^600, or two
    // in a billion.
    for (int run = 0; run < 600 && letters.size() < 26; ++run) {
        rt::HeadlessBackend backend;
        corvella::Program program(backend.backend());
        // Read straight after construction, without a step of the loop: the starting letter is
        // chosen while the program is being built.
        letters.insert(program.state().LetterCodec());
    }
    EXPECT_EQ(letters.size(), 26u);
}

TEST(MainScreen, DrawsItsEightTextsInTheDefaultLayout)
{
    ProgramFixture app;
    using corvella::assets::font_BabyBumpTwentyFour;
    using corvella::assets::font_VerdanaTwelve;
    const rt::FontAsset* body = &font_VerdanaTwelve;
    const rt::FontAsset* title = &font_BabyBumpTwentyFour;
    // The white texts have a dark halo; the black captions need none.
    const rt::Halo body_halo = corvella::app::look::BodyHalo;
    const rt::Halo title_halo = corvella::app::look::TitleHalo;
    // Compared as one ordered list, so the order of drawing counts as well as the content. Each
    // entry gives text, font, colour, alignment, position and halo. The three captions lie 64
    // apart, at y 116, 180 and 244, as do the buttons beneath them.
    const std::vector<Text> expected {
        { "Corvella", title, rt::White, rt::Align::Center, { 480, 16 }, title_halo },
        { "Version: " + std::string(corvella::app::ProgramVersion) + " Release", body, rt::White, rt::Align::Left, { 4, 520 }, body_halo },
        { "A Kessomar Application", body, rt::White, rt::Align::Right, { 956, 520 }, body_halo },
        { "What is the gender of the baby?", body, rt::White, rt::Align::Left, { 226, 92 }, body_halo },
        { "Do you have a letter preference?", body, rt::White, rt::Align::Left, { 226, 156 }, body_halo },
        { "Male", body, rt::Black, rt::Align::Left, { 228, 116 }, rt::NoHalo },
        { "No Preference", body, rt::Black, rt::Align::Left, { 228, 180 }, rt::NoHalo },
        { "Generate A New Name", body, rt::Black, rt::Align::Left, { 228, 244 }, rt::NoHalo },
    };
    EXPECT_EQ(app.backend().texts(), expected);

    // The background first, the captions over the buttons.
    const auto& calls = app.backend().frame().calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(std::holds_alternative<rt::FillCall>(calls.front()));
    std::size_t last_image = 0;
    // Starts one past the end and moves to the call that draws "Male". That is the first of the
    // three captions in the list above, so if the last image comes before it, the other two
    // captions are over the buttons as well.
    std::size_t first_caption = calls.size();
    for (std::size_t n = 0; n < calls.size(); ++n) {
        if (std::holds_alternative<rt::ImageCall>(calls[n]))
            last_image = n;
        if (auto text = std::get_if<Text>(&calls[n]); text && text->text == "Male")
            first_caption = n;
    }
    EXPECT_LT(last_image, first_caption);
    auto images = app.backend().images();
    EXPECT_EQ(images.size(), 4u);
    // Images come in the order they are drawn: the gender button is first and the maker mark last,
    // with the other two buttons between them.
    EXPECT_EQ(images[0], (rt::ImageCall { &corvella::assets::main_button_image, 0, { 224, 110 } }));
    EXPECT_EQ(images[3], (rt::ImageCall { &corvella::assets::maker_mark_image, 0, { 904, 460 } }));
}

// The Generate button alternates: the first press shows a name, the second throws the screen away
// and starts afresh, and the third shows a name from the slot picked at that restart.
TEST(GenerateCycle, ShowsThenRestartsThenShowsFromTheNewRow)
{
    ProgramFixture app;
    EXPECT_FALSE(app.text("What about"));
    // Kept before the presses, so the name shown is checked against the letter the program started
    // with.
    const int start_letter = app.state().LetterCodec();

    app.press(kinds::btn_generate);
    auto shown = app.text("What about");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "What about " + corvella::names::array[0][static_cast<std::size_t>(start_letter)] + "?");
    // "What about " is 11 characters long, so index 11 is the first letter of the name. With
    // letter codec 12 it must be 'M'.
    EXPECT_EQ(shown->text[11], static_cast<char>('A' + start_letter));
    EXPECT_EQ(shown->font, &corvella::assets::font_BabyBumpTwentyFour);
    EXPECT_EQ(shown->align, rt::Align::Center);
    EXPECT_EQ(shown->color, rt::White);
    EXPECT_EQ(shown->halo, corvella::app::look::TitleHalo);
    // The suggestion is drawn 32 below the Generate button's position, which is y 256 while no
    // panel is open.
    EXPECT_EQ(shown->at, (rt::Point { 480, 288 }));
    EXPECT_EQ(app.scene().count(kinds::obj_name), 1u);

    // Choose something, then press again: everything starts afresh.
    app.press(kinds::btn_gender);
    // Female differs from the start in caption, row and background, so the checks after the
    // restart can tell a real reset from state that was left alone.
    app.press(kinds::btn_female);
    app.press(kinds::btn_generate);
    EXPECT_FALSE(app.text("What about"));
    EXPECT_EQ(app.scene().count(kinds::obj_name), 0u);
    EXPECT_EQ(app.state().Gender(), "Male");
    EXPECT_EQ(app.state().GenderCodec(), 0);
    EXPECT_EQ(app.state().Letter(), "No Preference");
    EXPECT_EQ(app.background(), SkyBlue);
    // Counts of exactly one show that the restart replaced the old elements and did not add a
    // second set beside them.
    EXPECT_EQ(app.scene().count(kinds::obj_control), 1u);
    EXPECT_EQ(app.scene().count(kinds::obj_trademarkNav), 1u);
    EXPECT_EQ(app.scene().count(kinds::btn_generate), 1u);

    // Has to be read after the restart, which fills the grid again and may pick another slot. The
    // letter codec below is read afresh for the same reason.
    const int new_row = row_index(app.scene());
    app.press(kinds::btn_generate);
    shown = app.text("What about");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "What about " + corvella::names::name_list(0, app.state().LetterCodec())[static_cast<std::size_t>(new_row)] + "?");
}

// Writes a marker into a list, then presses twice, once to show a name and once to restart.
// Loading the lists again would put the real name back over the marker.
TEST(GenerateCycle, RestartDoesNotLoadTheListsAgain)
{
    ProgramFixture app;
    auto& list = corvella::names::name_list(0, 0);
    const std::string kept = list[0];
    list[0] = "Marker";
    app.press(kinds::btn_generate);
    app.press(kinds::btn_generate);
    EXPECT_EQ(list[0], "Marker");
    // The lists are shared by the whole process and outlive the fixture, so the real name goes
    // back for the tests that run later.
    list[0] = kept;
}

TEST(GenerateCycle, ShowsANameWithATrailingSpaceAsStored)
{
    ProgramFixture app;
    app.press(kinds::btn_generate);
    // The cell is changed after the suggestion is already on screen, and the next frame shows the
    // change: the text is made from the grid as it is drawn, not fixed at the press. Row 0 is the
    // one for Male, the starting gender.
    corvella::names::array[0][static_cast<std::size_t>(app.state().LetterCodec())] = "Jade ";
    app.frame();
    EXPECT_EQ(app.text("What about")->text, "What about Jade ?");
}

struct Backdrop {
    const char* gender;
    rt::Color background;
    // Frames go in pairs for each gender, the plain one and then the one under the pointer: 0 and
    // 1 for Male, 2 and 3 for Female, 4 and 5 for Undetermined.
    int base_frame;
};

void PrintTo(const Backdrop& b, std::ostream* os) { *os << b.gender; }

class Backgrounds : public ::testing::TestWithParam<Backdrop> { };

TEST_P(Backgrounds, FollowTheGenderAsDoTheButtonFrames)
{
    const Backdrop& b = GetParam();
    ProgramFixture app;
    // Passes the current codec back unchanged, so the name of the gender alone has to bring about
    // the new colours; the row of names plays no part.
    app.state().set_gender(b.gender, app.state().GenderCodec());
    app.frame();
    EXPECT_EQ(app.background(), b.background);
    for (auto kind : { kinds::btn_gender, kinds::btn_letter, kinds::btn_generate })
        EXPECT_EQ(app.frame_of(kind), b.base_frame) << kind;

    app.move({ 300, 250 }); // over the Generate button
    EXPECT_EQ(app.frame_of(kinds::btn_generate), b.base_frame + 1);
    EXPECT_EQ(app.frame_of(kinds::btn_letter), b.base_frame);
    app.move({ 700, 400 });
    EXPECT_EQ(app.frame_of(kinds::btn_generate), b.base_frame);
}

// GoogleTest takes letters, digits and underscores in these suffixes and wants each one to be
// different, which the gender names satisfy.
INSTANTIATE_TEST_SUITE_P(MainScreen, Backgrounds,
    ::testing::Values(Backdrop { "Male", SkyBlue, 0 }, Backdrop { "Female", Pink, 2 }, Backdrop { "Undetermined", LightGreen, 4 }),
    [](const auto& info) { return std::string(info.param.gender); });

// The comparison is exact, so "female" matches no gender. Starting from Female matters: from Male,
// keeping the old look and falling back to the starting look would give the same picture.
TEST(MainScreen, AnUnknownGenderLeavesBackgroundAndFramesAsTheyWere)
{
    ProgramFixture app;
    app.state().set_gender("Female", app.state().GenderCodec());
    app.frame();
    app.state().set_gender("female", app.state().GenderCodec());
    app.frame();
    EXPECT_EQ(app.background(), Pink);
    EXPECT_EQ(app.frame_of(kinds::btn_gender), 2);
}

TEST(MainScreen, MakerMarkOpensTheAddressAndChangesNothing)
{
    ProgramFixture app;
    // A copy, so the frames drawn by the press cannot change it. The comparison covers the whole
    // draw list, so the maker mark must not change its look under the pointer either.
    auto before = app.backend().frame();
    app.press(kinds::obj_trademarkNav);
    EXPECT_EQ(app.backend().opened_urls(), (std::vector<std::string> { std::string(corvella::app::MakerUrl) }));
    EXPECT_EQ(app.backend().frame(), before);
}

TEST(MainScreen, EscapeEndsTheProgramWhateverIsShown)
{
    // Round 0 is the plain screen, round 1 has the gender panel open and round 2 has a suggestion
    // shown.
    for (int panel = 0; panel < 3; ++panel) {
        ProgramFixture app;
        if (panel == 1)
            app.press(kinds::btn_gender);
        if (panel == 2)
            app.press(kinds::btn_generate);
        app.backend().escape();
        // Escape waits in the queue until this call, which handles it and returns false because
        // the program has ended.
        EXPECT_FALSE(app.frame()) << panel;
        EXPECT_TRUE(app.scene().ended());
    }
}

// What a choice does: the gender options.

struct GenderCase {
    rt::Kind kind;
    const char* gender;
    // A set, because Undetermined may land on either row; Male and Female each allow one value.
    std::set<int> codecs;
    rt::Color background;
    int frame;
};

void PrintTo(const GenderCase& c, std::ostream* os) { *os << c.kind; }

class GenderOptions : public ::testing::TestWithParam<GenderCase> { };

TEST_P(GenderOptions, SetTheGenderCloseThePanelAndRecolour)
{
    const GenderCase& c = GetParam();
    ProgramFixture app;
    app.press(kinds::btn_gender);
    // The options stand 32 apart from y 144 and take 96 in all. What lies below moves down by that
    // much: the letter button from 192 to 288, Generate from 256 to 352, and their texts likewise,
    // for example 156 to 252.
    EXPECT_EQ(app.scene().position_of(kinds::btn_male), (rt::Point { 224, 144 }));
    EXPECT_EQ(app.scene().position_of(kinds::btn_female), (rt::Point { 224, 176 }));
    EXPECT_EQ(app.scene().position_of(kinds::btn_neutral), (rt::Point { 224, 208 }));
    EXPECT_EQ(app.scene().position_of(kinds::btn_letter), (rt::Point { 224, 288 }));
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), (rt::Point { 224, 352 }));
    EXPECT_EQ(app.text("Do you have")->at, (rt::Point { 226, 252 }));
    EXPECT_EQ(app.text("No Preference")->at, (rt::Point { 228, 276 }));
    EXPECT_EQ(app.text("Generate A")->at, (rt::Point { 228, 340 }));
    EXPECT_EQ(app.text("Undetermined")->at, (rt::Point { 228, 212 }));

    app.press(c.kind);
    EXPECT_EQ(app.state().Gender(), c.gender);
    EXPECT_TRUE(c.codecs.contains(app.state().GenderCodec()));
    for (const auto& choice : corvella::controls::GenderChoices)
        EXPECT_EQ(app.scene().count(choice.kind), 0u) << choice.kind;
    // Closing the panel takes the same 96 off again: 288 returns to 192 and 352 to 256.
    EXPECT_EQ(app.scene().position_of(kinds::btn_letter), (rt::Point { 224, 192 }));
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), (rt::Point { 224, 256 }));
    EXPECT_EQ(app.background(), c.background);
    EXPECT_EQ(app.frame_of(kinds::btn_gender), c.frame);
    EXPECT_EQ(app.text(c.gender)->at, (rt::Point { 228, 116 }));
}

INSTANTIATE_TEST_SUITE_P(GenderPanel, GenderOptions,
    ::testing::Values(GenderCase { kinds::btn_male, "Male", { 0 }, SkyBlue, 0 }, GenderCase { kinds::btn_female, "Female", { 1 }, Pink, 2 },
        GenderCase { kinds::btn_neutral, "Undetermined", { 0, 1 }, LightGreen, 4 }),
    [](const auto& info) { return std::string(info.param.kind.name()); });

// The press goes to the backend directly and a single frame() call follows. A background that
// caught up one frame later than the choice would still be blue here.
TEST(GenderPanel, BackgroundTurnsInTheFrameOfTheChoice)
{
    ProgramFixture app;
    app.press(kinds::btn_gender);
    app.backend().press({ 230, 186 }); // Female
    app.frame();
    EXPECT_EQ(app.background(), Pink);
    EXPECT_EQ(app.frame_of(kinds::btn_generate), 2);
}

TEST(GenderPanel, UndeterminedDrawsItsRowAtEachPressAndKeepsIt)
{
    ProgramFixture app;
    std::set<int> rows;
    // Forty presses make it very unlikely that one row is missed: with even draws the chance is 2
    // in 2^40.
    for (int n = 0; n < 40; ++n) {
        app.press(kinds::btn_gender);
        app.press(kinds::btn_neutral);
        int row = app.state().GenderCodec();
        rows.insert(row);
        // The row is drawn at the press and must then stay put. Drawing it again in each frame
        // would make the suggested name flicker between the two lists.
        for (int f = 0; f < 3; ++f) {
            app.frame();
            EXPECT_EQ(app.state().GenderCodec(), row);
        }
    }
    EXPECT_EQ(rows, (std::set<int> { 0, 1 }));
}

TEST(GenderPanel, OptionLookFollowsThePointer)
{
    ProgramFixture app;
    app.press(kinds::btn_gender);
    // Male's row begins at y 144 and Female's at 176, so y 150 and y 182 fall in one each. Unlike
    // the main buttons, the options are checked here for just frames 0 and 1.
    app.move({ 240, 150 });
    EXPECT_EQ(app.frame_of(kinds::btn_male), 1);
    EXPECT_EQ(app.frame_of(kinds::btn_female), 0);
    app.move({ 240, 182 });
    EXPECT_EQ(app.frame_of(kinds::btn_male), 0);
    EXPECT_EQ(app.frame_of(kinds::btn_female), 1);
    auto caption = app.text("Female");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->at, (rt::Point { 228, 180 }));
    EXPECT_EQ(caption->color, rt::Black);
    EXPECT_EQ(caption->font, &corvella::assets::font_VerdanaTwelve);
}

// The letter options, one row per option.

class LetterOptions : public ::testing::TestWithParam<corvella::controls::LetterChoice> { };

TEST_P(LetterOptions, SetTheLetterAndCloseThePanel)
{
    const auto& choice = GetParam();
    ProgramFixture app;
    app.press(kinds::btn_letter);
    // Two rows of 32 push Generate down by 64, from 256 to 320, and its caption from 244 to 308.
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), (rt::Point { 224, 320 }));
    EXPECT_EQ(app.text("Generate A")->at, (rt::Point { 228, 308 }));
    // A to P in the first row, then Q to Z and No Preference in the second.
    const int place = choice.codec == corvella::controls::RandomLetterCodec ? 26 : choice.codec;
    // M has place 12 and stands at x 224 + 32 * 12 = 608, y 208. Q has place 16 and begins the
    // second row at x 224, y 240. No Preference has place 26 and stands at x 544, y 240.
    const rt::Point expected_at = place < 16 ? rt::Point { 224 + 32 * place, 208 } : rt::Point { 224 + 32 * (place - 16), 240 };
    EXPECT_EQ(app.scene().position_of(choice.kind), expected_at);

    app.press(choice.kind);
    EXPECT_EQ(app.state().Letter(), choice.caption);
    // No Preference is turned into a real letter at once, so its codec is checked as a range. A
    // plain letter must keep its own codec, which is also its distance from 'A'.
    if (choice.codec == corvella::controls::RandomLetterCodec) {
        EXPECT_GE(app.state().LetterCodec(), 0);
        EXPECT_LE(app.state().LetterCodec(), 25);
    } else {
        EXPECT_EQ(app.state().LetterCodec(), choice.codec);
        EXPECT_EQ(app.state().LetterCodec(), choice.caption[0] - 'A');
    }
    for (const auto& other : corvella::controls::LetterChoices)
        ASSERT_EQ(app.scene().count(other.kind), 0u) << other.kind;
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), (rt::Point { 224, 256 }));
    EXPECT_EQ(app.text_at({ 228, 180 })->text, choice.caption);
}

INSTANTIATE_TEST_SUITE_P(LetterPanel, LetterOptions, ::testing::ValuesIn(corvella::controls::LetterChoices),
    [](const auto& info) { return std::string(info.param.kind.name()); });

// Scenes are queried by kind, so a kind paired with the wrong letter could mislead the other
// tests. This ties the names to the order of the table, with No Preference last.
TEST(LetterPanel, OptionKindsAreNamedAfterTheirLettersInOrder)
{
    std::vector<std::string> expected;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        expected.push_back(std::string("btn_") + letter);
    expected.push_back("btn_noPreference");
    std::vector<std::string> got;
    for (const auto& choice : corvella::controls::LetterChoices)
        got.push_back(std::string(choice.kind.name()));
    EXPECT_EQ(got, expected);
}

TEST(LetterPanel, NoPreferenceFixesOneLetterUntilTheNextChoice)
{
    ProgramFixture app;
    app.press(kinds::btn_letter);
    app.press(kinds::btn_noPreference);
    EXPECT_EQ(app.state().Letter(), "No Preference");
    // Taken after the choice, which settles on a letter. The frames below must neither draw
    // another letter nor move to another name.
    const int letter = app.state().LetterCodec();
    app.press(kinds::btn_generate);
    for (int f = 0; f < 5; ++f) {
        app.frame();
        EXPECT_EQ(app.state().LetterCodec(), letter);
        EXPECT_EQ(app.text("What about")->text, "What about " + name_in_slot(app.scene(), 0, letter) + "?");
        EXPECT_EQ(app.text("What about")->text[11], static_cast<char>('A' + letter));
    }
}

// Panels against each other and against the Generate cycle.

TEST(Panels, StackedSetsAreClearedByOneOptionPress)
{
    ProgramFixture app;
    // Pressing the button of an open panel does not close it but lays a second set of options over
    // the first, hence two of each kind. One choice then has to remove both sets, or the leftover
    // would still take presses.
    app.press(kinds::btn_gender);
    app.press(kinds::btn_gender);
    EXPECT_EQ(app.scene().count(kinds::btn_male), 2u);
    app.press(kinds::btn_male);
    for (const auto& choice : corvella::controls::GenderChoices)
        EXPECT_EQ(app.scene().count(choice.kind), 0u) << choice.kind;

    app.press(kinds::btn_letter);
    app.press(kinds::btn_letter);
    EXPECT_EQ(app.scene().count(kinds::btn_Q), 2u);
    app.press(kinds::btn_Q);
    EXPECT_EQ(app.state().Letter(), "Q");
    for (const auto& choice : corvella::controls::LetterChoices)
        EXPECT_EQ(app.scene().count(choice.kind), 0u) << choice.kind;
}

TEST(Panels, OpeningOneClosesTheOther)
{
    ProgramFixture app;
    app.press(kinds::btn_gender);
    app.press(kinds::btn_letter); // now at y 288
    EXPECT_EQ(app.scene().count(kinds::btn_female), 0u);
    EXPECT_EQ(app.scene().count(kinds::btn_A), 1u);
    // The gender panel's 96 is gone, so the letter button is back at 192. Generate lies below the
    // letter panel as well and keeps that panel's 64: 256 + 64 = 320. Shifts that added up would
    // give 416.
    EXPECT_EQ(app.scene().position_of(kinds::btn_letter), (rt::Point { 224, 192 }));
    EXPECT_EQ(app.scene().position_of(kinds::btn_generate), (rt::Point { 224, 320 }));
    EXPECT_EQ(app.scene().position_of(kinds::btn_A), (rt::Point { 224, 208 }));

    // The same exchange the other way round; the letter button now moves down because the gender
    // options lie above it.
    app.press(kinds::btn_gender);
    EXPECT_EQ(app.scene().count(kinds::btn_A), 0u);
    EXPECT_EQ(app.scene().count(kinds::btn_noPreference), 0u);
    EXPECT_EQ(app.scene().count(kinds::btn_female), 1u);
    EXPECT_EQ(app.scene().position_of(kinds::btn_letter), (rt::Point { 224, 288 }));
}

TEST(Panels, GeneratePressClosesAnOpenPanel)
{
    for (rt::Kind panel : { kinds::btn_gender, kinds::btn_letter }) {
        ProgramFixture app;
        app.press(panel);
        app.press(kinds::btn_generate);
        // One kind from each panel is enough to cover both rounds, as the sum is zero only when
        // neither is left.
        EXPECT_EQ(app.scene().count(kinds::btn_male) + app.scene().count(kinds::btn_B), 0u) << panel;
        EXPECT_EQ(app.scene().position_of(kinds::btn_letter), (rt::Point { 224, 192 }));
        EXPECT_EQ(app.scene().position_of(kinds::btn_generate), (rt::Point { 224, 256 }));
        ASSERT_TRUE(app.text("What about")) << panel;
        // The panel closes and the name appears on the same press, so the text must stand at its
        // usual 288 and not where the button was while the panel was open.
        EXPECT_EQ(app.text("What about")->at, (rt::Point { 480, 288 }));

        // With a suggestion shown, the next press restarts instead.
        app.press(panel);
        app.press(kinds::btn_generate);
        EXPECT_FALSE(app.text("What about")) << panel;
        EXPECT_EQ(app.scene().count(kinds::btn_male) + app.scene().count(kinds::btn_B), 0u) << panel;
    }
}

TEST(Panels, SuggestionMovesWithTheGenerateButton)
{
    ProgramFixture app;
    app.press(kinds::btn_generate);
    app.press(kinds::btn_letter);
    // The text keeps 32 below the button: 320 + 32 with the letter panel open. Opening the gender
    // panel then closes that one and puts the button at 352, so the text goes to 384.
    EXPECT_EQ(app.text("What about")->at, (rt::Point { 480, 352 }));
    app.press(kinds::btn_gender);
    EXPECT_EQ(app.text("What about")->at, (rt::Point { 480, 384 }));
}

TEST(Panels, AChoiceWhileASuggestionIsShownChangesTheTextFromTheSameRow)
{
    ProgramFixture app;
    app.press(kinds::btn_generate);
    const int row = row_index(app.scene());
    app.press(kinds::btn_gender);
    app.press(kinds::btn_female);
    app.press(kinds::btn_letter);
    app.press(kinds::btn_M);
    EXPECT_EQ(row_index(app.scene()), row);
    // Row 1 is Female and column 12 is M. The slot stays the one from the start, so both choices
    // change which list is read but not the place in it.
    EXPECT_EQ(app.text("What about")->text, "What about " + corvella::names::name_list(1, 12)[static_cast<std::size_t>(row)] + "?");
    EXPECT_EQ(app.text("What about")->text[11], 'M');
    EXPECT_EQ(app.background(), Pink);
}

// Presses by coordinates instead of by kind, so the layout itself is tested: each point has to lie
// on the right element after the shifts of the step before.
TEST(Panels, TheTypicalUseFromStartToAnswer)
{
    ProgramFixture app;
    app.press({ 300, 124 }); // the gender button
    app.press({ 240, 186 }); // Female
    EXPECT_EQ(app.background(), Pink);
    app.press({ 300, 188 }); // the letter button
    // M's square begins at (608, 208), so this point is 10 inside it on both axes.
    app.press({ 618, 218 }); // M
    EXPECT_EQ(app.state().LetterCodec(), 12);
    app.press({ 300, 252 }); // Generate
    auto shown = app.text("What about M");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->text.ends_with("?"));
    app.press({ 300, 252 });
    EXPECT_EQ(app.text("Male")->at, (rt::Point { 228, 116 }));
    EXPECT_TRUE(app.text("No Preference"));
    EXPECT_FALSE(app.text("What about"));
}

// The page carries its faces cut to printable ASCII (web/assets.cmake): a
// text with any other character would come out in another face there.
TEST(Texts, AreEveryOnePrintableAsciiAsThePageFacesHoldThem)
{
    // Fails for each byte of a multi-byte UTF-8 character, whether char is signed or not: such a
    // byte is either negative, and so below 0x20, or at least 0x80, and so above 0x7e.
    auto printable = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    };
    std::set<std::string> drawn;
    ProgramFixture app;
    // Adds what the last frame drew; the set drops repeats. It has to be called after each change
    // of screen, since texts that have gone are not in the later frames.
    auto note = [&] {
        for (const Text& text : app.backend().texts())
            drawn.insert(text.text);
    };
    note();
    app.press(kinds::btn_gender);
    note();
    app.press({ 240, 218 }); // Undetermined
    app.press(kinds::btn_letter);
    note();
    app.press(kinds::btn_generate); // closes the panel and suggests
    note();
    EXPECT_TRUE(app.text("What about "));
    for (const std::string& text : drawn)
        EXPECT_TRUE(printable(text)) << text;
    // The walk above shows just one suggested name, so the lists are checked directly for both
    // rows and each letter.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < corvella::names::Letters; ++column) {
            for (const std::string& name : corvella::names::name_list(row, column))
                EXPECT_TRUE(printable(name)) << corvella::names::list_name(row, column) << ": " << name;
        }
    }
}

}
