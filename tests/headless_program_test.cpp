// The program as a person sees it, through the headless backend: what is
// drawn where after a sequence of pointer moves and presses.
#include "program_fixture.h"

#include "app/obj_trademarkNav.h"
#include "app/state.h"
#include "assets/assets.h"
#include "controls/gender_panel.h"
#include "controls/letter_panel.h"
#include "names/arrayNames.h"
#include "names/name_lists.h"

#include <gtest/gtest.h>

#include <set>

namespace corvella {

void PrintTo(const LetterChoice& choice, std::ostream* os) { *os << choice.kind; }

}

namespace {

using corvella::testing::ProgramFixture;
using Text = rt::HeadlessBackend::Text;

constexpr rt::Color SkyBlue { 40, 168, 217 };
constexpr rt::Color Pink { 255, 145, 174 };
constexpr rt::Color LightGreen { 51, 255, 51 };

std::string suggestion_expected()
{
    return "What about " + corvella::array[static_cast<std::size_t>(corvella::GenderCodec)][static_cast<std::size_t>(corvella::LetterCodec)] + "?";
}

int row_index(rt::Scene& scene)
{
    for (const rt::Element* element : scene.elements()) {
        if (auto store = dynamic_cast<const corvella::arrayNames*>(element))
            return store->row_index();
    }
    return -1;
}

TEST(StartUp, CreatesTheScreenInOrderWithTheStartingChoices)
{
    ProgramFixture app;
    std::vector<std::string_view> kinds;
    for (const rt::Element* element : app.scene().elements())
        kinds.push_back(element->kind());
    // The controller creates its elements inside its creation, before the
    // scene goes on to the maker mark.
    EXPECT_EQ(kinds, (std::vector<std::string_view> { "obj_control", "btn_gender", "btn_letter", "btn_generate", "arrayNames", "obj_trademarkNav" }));

    EXPECT_EQ(corvella::Version, "1.0.0.6");
    EXPECT_EQ(corvella::VersionType, "Release");
    EXPECT_EQ(corvella::Gender, "Male");
    EXPECT_EQ(corvella::GenderCodec, 0);
    EXPECT_EQ(corvella::Letter, "No Preference");
    EXPECT_GE(corvella::LetterCodec, 0);
    EXPECT_LE(corvella::LetterCodec, 25);
    EXPECT_EQ(corvella::ColorSkyBlue, SkyBlue);
    EXPECT_EQ(corvella::ColorPink, Pink);
    EXPECT_EQ(corvella::ColorLightGreen, LightGreen);
    EXPECT_EQ(app.background(), SkyBlue);
    for (auto kind : { "btn_gender", "btn_letter", "btn_generate" })
        EXPECT_EQ(app.frame_of(kind), 0) << kind;
}

TEST(StartUp, ListsAreLoadedBeforeTheGridIsFilledFromOneSlot)
{
    ProgramFixture app;
    int i = row_index(app.scene());
    ASSERT_GE(i, 0);
    ASSERT_LE(i, 199);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 26; ++column) {
            const auto& list = corvella::name_list(row, column);
            EXPECT_EQ(corvella::array[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)], list[static_cast<std::size_t>(i)])
                << corvella::list_name(row, column);
            // The data's first name sits in slot 199 and its last in slot 0.
            EXPECT_FALSE(list[0].empty());
            EXPECT_FALSE(list[199].empty());
        }
    }
    EXPECT_EQ(corvella::name_list(0, 23)[199], "Xavier");
}

TEST(StartUp, EveryStartingLetterOccursOverManyStarts)
{
    // Seeded from the clock, as the program is.
    rt::Random::program().unfix_seed();
    std::set<int> letters;
    std::set<int> slots;
    for (int run = 0; run < 600 && (letters.size() < 26 || slots.count(0) == 0); ++run) {
        rt::HeadlessBackend backend;
        corvella::Program program(backend.backend());
        letters.insert(corvella::LetterCodec);
        slots.insert(row_index(program.scene()));
    }
    EXPECT_EQ(letters.size(), 26u);
}

TEST(MainScreen, DrawsItsEightTextsInTheDefaultLayout)
{
    ProgramFixture app;
    using corvella::assets::font_BabyBumpTwentyFour;
    using corvella::assets::font_VerdanaTwelve;
    const std::string body(font_VerdanaTwelve.name);
    const std::string title(font_BabyBumpTwentyFour.name);
    const std::vector<Text> expected {
        { "Corvella", title, rt::White, rt::Align::Center, { 480, 16 } },
        { "Version: 1.0.0.6 Release", body, rt::White, rt::Align::Left, { 4, 520 } },
        { "A Kessomar Application", body, rt::White, rt::Align::Right, { 956, 520 } },
        { "What is the gender of the baby?", body, rt::White, rt::Align::Left, { 226, 92 } },
        { "Do you have a letter preference?", body, rt::White, rt::Align::Left, { 226, 156 } },
        { "Male", body, rt::Black, rt::Align::Left, { 228, 116 } },
        { "No Preference", body, rt::Black, rt::Align::Left, { 228, 180 } },
        { "Generate A New Name", body, rt::Black, rt::Align::Left, { 228, 244 } },
    };
    EXPECT_EQ(app.backend().texts(), expected);

    // The background first, the captions over the buttons.
    const auto& calls = app.backend().frame();
    ASSERT_FALSE(calls.empty());
    EXPECT_TRUE(std::holds_alternative<rt::HeadlessBackend::Fill>(calls.front()));
    std::size_t last_image = 0;
    std::size_t first_caption = calls.size();
    for (std::size_t n = 0; n < calls.size(); ++n) {
        if (std::holds_alternative<rt::HeadlessBackend::Image>(calls[n]))
            last_image = n;
        if (auto text = std::get_if<Text>(&calls[n]); text && text->text == "Male")
            first_caption = n;
    }
    EXPECT_LT(last_image, first_caption);
    auto images = app.backend().images();
    EXPECT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0], (rt::HeadlessBackend::Image { "spr_mainButton", 0, { 224, 112 } }));
    EXPECT_EQ(images[3], (rt::HeadlessBackend::Image { "spr_makerMark", 0, { 904, 460 } }));
}

TEST(GenerateCycle, ShowsThenRestartsThenShowsFromTheNewRow)
{
    ProgramFixture app;
    EXPECT_FALSE(app.text("What about"));
    const int start_letter = corvella::LetterCodec;

    app.press("btn_generate");
    auto shown = app.text("What about");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "What about " + corvella::array[0][static_cast<std::size_t>(start_letter)] + "?");
    EXPECT_EQ(shown->text[11], static_cast<char>('A' + start_letter));
    EXPECT_EQ(shown->font, corvella::assets::font_BabyBumpTwentyFour.name);
    EXPECT_EQ(shown->align, rt::Align::Center);
    EXPECT_EQ(shown->color, rt::White);
    EXPECT_EQ(shown->at, (rt::Point { 480, 288 }));
    EXPECT_EQ(app.scene().count("obj_name"), 1u);

    // Choose something, then press again: everything starts afresh.
    app.press("btn_gender");
    app.press("btn_female");
    app.press("btn_generate");
    EXPECT_FALSE(app.text("What about"));
    EXPECT_EQ(app.scene().count("obj_name"), 0u);
    EXPECT_EQ(corvella::Gender, "Male");
    EXPECT_EQ(corvella::GenderCodec, 0);
    EXPECT_EQ(corvella::Letter, "No Preference");
    EXPECT_EQ(app.background(), SkyBlue);
    EXPECT_EQ(app.scene().count("obj_control"), 1u);
    EXPECT_EQ(app.scene().count("obj_trademarkNav"), 1u);
    EXPECT_EQ(app.scene().count("btn_generate"), 1u);

    const int new_row = row_index(app.scene());
    app.press("btn_generate");
    shown = app.text("What about");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, "What about " + corvella::name_list(0, corvella::LetterCodec)[static_cast<std::size_t>(new_row)] + "?");
}

TEST(GenerateCycle, RestartDoesNotLoadTheListsAgain)
{
    ProgramFixture app;
    auto& list = corvella::name_list(0, 0);
    const std::string kept = list[0];
    list[0] = "Marker";
    app.press("btn_generate");
    app.press("btn_generate");
    EXPECT_EQ(list[0], "Marker");
    list[0] = kept;
}

TEST(GenerateCycle, ShowsANameWithATrailingSpaceAsStored)
{
    ProgramFixture app;
    app.press("btn_generate");
    corvella::array[0][static_cast<std::size_t>(corvella::LetterCodec)] = "Jade ";
    app.frame();
    EXPECT_EQ(app.text("What about")->text, "What about Jade ?");
}

struct Backdrop {
    const char* gender;
    rt::Color background;
    int base_frame;
};

void PrintTo(const Backdrop& b, std::ostream* os) { *os << b.gender; }

class Backgrounds : public ::testing::TestWithParam<Backdrop> { };

TEST_P(Backgrounds, FollowTheGenderAsDoTheButtonFrames)
{
    const Backdrop& b = GetParam();
    ProgramFixture app;
    corvella::Gender = b.gender;
    app.frame();
    EXPECT_EQ(app.background(), b.background);
    for (auto kind : { "btn_gender", "btn_letter", "btn_generate" })
        EXPECT_EQ(app.frame_of(kind), b.base_frame) << kind;

    app.move({ 300, 250 }); // over the Generate button
    EXPECT_EQ(app.frame_of("btn_generate"), b.base_frame + 1);
    EXPECT_EQ(app.frame_of("btn_letter"), b.base_frame);
    app.move({ 700, 400 });
    EXPECT_EQ(app.frame_of("btn_generate"), b.base_frame);
}

INSTANTIATE_TEST_SUITE_P(MainScreen, Backgrounds,
    ::testing::Values(Backdrop { "Male", SkyBlue, 0 }, Backdrop { "Female", Pink, 2 }, Backdrop { "Undetermined", LightGreen, 4 }),
    [](const auto& info) { return std::string(info.param.gender); });

TEST(MainScreen, AnUnknownGenderLeavesBackgroundAndFramesAsTheyWere)
{
    ProgramFixture app;
    corvella::Gender = "Female";
    app.frame();
    corvella::Gender = "female";
    app.frame();
    EXPECT_EQ(app.background(), Pink);
    EXPECT_EQ(app.frame_of("btn_gender"), 2);
}

TEST(MainScreen, MakerMarkOpensTheAddressAndChangesNothing)
{
    ProgramFixture app;
    auto before = app.backend().frame();
    app.press("obj_trademarkNav");
    EXPECT_EQ(app.backend().opened_urls(), (std::vector<std::string> { std::string(corvella::MakerUrl) }));
    EXPECT_EQ(app.backend().frame(), before);
}

TEST(MainScreen, EscapeEndsTheProgramWhateverIsShown)
{
    for (int panel = 0; panel < 3; ++panel) {
        ProgramFixture app;
        if (panel == 1)
            app.press("btn_gender");
        if (panel == 2)
            app.press("btn_generate");
        app.backend().escape();
        EXPECT_FALSE(app.frame()) << panel;
        EXPECT_TRUE(app.scene().ended());
    }
}

// What a choice does: the gender options.

struct GenderCase {
    const char* kind;
    const char* gender;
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
    app.press("btn_gender");
    EXPECT_EQ(app.scene().position_of("btn_male"), (rt::Point { 224, 144 }));
    EXPECT_EQ(app.scene().position_of("btn_female"), (rt::Point { 224, 176 }));
    EXPECT_EQ(app.scene().position_of("btn_neutral"), (rt::Point { 224, 208 }));
    EXPECT_EQ(app.scene().position_of("btn_letter"), (rt::Point { 224, 288 }));
    EXPECT_EQ(app.scene().position_of("btn_generate"), (rt::Point { 224, 352 }));
    EXPECT_EQ(app.text("Do you have")->at, (rt::Point { 226, 252 }));
    EXPECT_EQ(app.text("No Preference")->at, (rt::Point { 228, 276 }));
    EXPECT_EQ(app.text("Generate A")->at, (rt::Point { 228, 340 }));
    EXPECT_EQ(app.text("Undetermined")->at, (rt::Point { 228, 212 }));

    app.press(c.kind);
    EXPECT_EQ(corvella::Gender, c.gender);
    EXPECT_TRUE(c.codecs.contains(corvella::GenderCodec));
    for (const auto& choice : corvella::GenderChoices)
        EXPECT_EQ(app.scene().count(choice.kind), 0u) << choice.kind;
    EXPECT_EQ(app.scene().position_of("btn_letter"), (rt::Point { 224, 192 }));
    EXPECT_EQ(app.scene().position_of("btn_generate"), (rt::Point { 224, 256 }));
    EXPECT_EQ(app.background(), c.background);
    EXPECT_EQ(app.frame_of("btn_gender"), c.frame);
    EXPECT_EQ(app.text(c.gender)->at, (rt::Point { 228, 116 }));
}

INSTANTIATE_TEST_SUITE_P(GenderPanel, GenderOptions,
    ::testing::Values(GenderCase { "btn_male", "Male", { 0 }, SkyBlue, 0 }, GenderCase { "btn_female", "Female", { 1 }, Pink, 2 },
        GenderCase { "btn_neutral", "Undetermined", { 0, 1 }, LightGreen, 4 }),
    [](const auto& info) { return std::string(info.param.kind); });

TEST(GenderPanel, BackgroundTurnsInTheFrameOfTheChoice)
{
    ProgramFixture app;
    app.press("btn_gender");
    app.backend().press({ 230, 186 }); // Female
    app.frame();
    EXPECT_EQ(app.background(), Pink);
    EXPECT_EQ(app.frame_of("btn_generate"), 2);
}

TEST(GenderPanel, UndeterminedDrawsItsRowAtEachPressAndKeepsIt)
{
    ProgramFixture app;
    std::set<int> rows;
    for (int n = 0; n < 40; ++n) {
        app.press("btn_gender");
        app.press("btn_neutral");
        int row = corvella::GenderCodec;
        rows.insert(row);
        for (int f = 0; f < 3; ++f) {
            app.frame();
            EXPECT_EQ(corvella::GenderCodec, row);
        }
    }
    EXPECT_EQ(rows, (std::set<int> { 0, 1 }));
}

TEST(GenderPanel, OptionLookFollowsThePointer)
{
    ProgramFixture app;
    app.press("btn_gender");
    app.move({ 240, 150 });
    EXPECT_EQ(app.frame_of("btn_male"), 1);
    EXPECT_EQ(app.frame_of("btn_female"), 0);
    app.move({ 240, 182 });
    EXPECT_EQ(app.frame_of("btn_male"), 0);
    EXPECT_EQ(app.frame_of("btn_female"), 1);
    auto caption = app.text("Female");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->at, (rt::Point { 228, 180 }));
    EXPECT_EQ(caption->color, rt::Black);
    EXPECT_EQ(caption->font, corvella::assets::font_VerdanaTwelve.name);
}

// The letter options, one row per option.

class LetterOptions : public ::testing::TestWithParam<corvella::LetterChoice> { };

TEST_P(LetterOptions, SetTheLetterAndCloseThePanel)
{
    const auto& choice = GetParam();
    ProgramFixture app;
    app.press("btn_letter");
    EXPECT_EQ(app.scene().position_of("btn_generate"), (rt::Point { 224, 320 }));
    EXPECT_EQ(app.text("Generate A")->at, (rt::Point { 228, 308 }));
    const rt::Point expected_at { 224 + 32 * choice.column, 208 + 32 * choice.row };
    EXPECT_EQ(app.scene().position_of(choice.kind), expected_at);

    app.press(choice.kind);
    EXPECT_EQ(corvella::Letter, choice.caption);
    if (choice.codec == corvella::RandomLetterCodec) {
        EXPECT_GE(corvella::LetterCodec, 0);
        EXPECT_LE(corvella::LetterCodec, 25);
    } else {
        EXPECT_EQ(corvella::LetterCodec, choice.codec);
        EXPECT_EQ(corvella::LetterCodec, choice.caption[0] - 'A');
    }
    for (const auto& other : corvella::LetterChoices)
        ASSERT_EQ(app.scene().count(other.kind), 0u) << other.kind;
    EXPECT_EQ(app.scene().position_of("btn_generate"), (rt::Point { 224, 256 }));
    EXPECT_EQ(app.text_at({ 228, 180 })->text, choice.caption);
}

INSTANTIATE_TEST_SUITE_P(LetterPanel, LetterOptions, ::testing::ValuesIn(corvella::LetterChoices),
    [](const auto& info) { return std::string(info.param.kind); });

TEST(LetterPanel, TableCoversTheAlphabetInTwoRows)
{
    std::set<std::string_view> kinds;
    for (const auto& choice : corvella::LetterChoices) {
        kinds.insert(choice.kind);
        if (choice.codec != corvella::RandomLetterCodec) {
            EXPECT_EQ(choice.kind, "btn_" + std::string(choice.caption));
            EXPECT_EQ(choice.row * 16 + choice.column, choice.codec);
        }
    }
    EXPECT_EQ(kinds.size(), 27u);
    EXPECT_EQ(corvella::LetterChoices.back().kind, "btn_noPreference");
}

TEST(LetterPanel, NoPreferenceFixesOneLetterUntilTheNextChoice)
{
    ProgramFixture app;
    app.press("btn_letter");
    app.press("btn_noPreference");
    EXPECT_EQ(corvella::Letter, "No Preference");
    const int letter = corvella::LetterCodec;
    app.press("btn_generate");
    for (int f = 0; f < 5; ++f) {
        app.frame();
        EXPECT_EQ(corvella::LetterCodec, letter);
        EXPECT_EQ(app.text("What about")->text, suggestion_expected());
        EXPECT_EQ(app.text("What about")->text[11], static_cast<char>('A' + letter));
    }
}

// Panels against each other and against the Generate cycle.

TEST(Panels, StackedSetsAreClearedByOneOptionPress)
{
    ProgramFixture app;
    app.press("btn_gender");
    app.press("btn_gender");
    EXPECT_EQ(app.scene().count("btn_male"), 2u);
    app.press("btn_male");
    for (const auto& choice : corvella::GenderChoices)
        EXPECT_EQ(app.scene().count(choice.kind), 0u) << choice.kind;

    app.press("btn_letter");
    app.press("btn_letter");
    EXPECT_EQ(app.scene().count("btn_Q"), 2u);
    app.press("btn_Q");
    EXPECT_EQ(corvella::Letter, "Q");
    for (const auto& choice : corvella::LetterChoices)
        EXPECT_EQ(app.scene().count(choice.kind), 0u) << choice.kind;
}

TEST(Panels, OpeningOneClosesTheOther)
{
    ProgramFixture app;
    app.press("btn_gender");
    app.press("btn_letter"); // now at y 288
    EXPECT_EQ(app.scene().count("btn_female"), 0u);
    EXPECT_EQ(app.scene().count("btn_A"), 1u);
    EXPECT_EQ(app.scene().position_of("btn_letter"), (rt::Point { 224, 192 }));
    EXPECT_EQ(app.scene().position_of("btn_generate"), (rt::Point { 224, 320 }));
    EXPECT_EQ(app.scene().position_of("btn_A"), (rt::Point { 224, 208 }));

    app.press("btn_gender");
    EXPECT_EQ(app.scene().count("btn_A"), 0u);
    EXPECT_EQ(app.scene().count("btn_noPreference"), 0u);
    EXPECT_EQ(app.scene().count("btn_female"), 1u);
    EXPECT_EQ(app.scene().position_of("btn_letter"), (rt::Point { 224, 288 }));
}

TEST(Panels, GeneratePressClosesAnOpenPanel)
{
    for (const char* panel : { "btn_gender", "btn_letter" }) {
        ProgramFixture app;
        app.press(panel);
        app.press("btn_generate");
        EXPECT_EQ(app.scene().count("btn_male") + app.scene().count("btn_B"), 0u) << panel;
        EXPECT_EQ(app.scene().position_of("btn_letter"), (rt::Point { 224, 192 }));
        EXPECT_EQ(app.scene().position_of("btn_generate"), (rt::Point { 224, 256 }));
        ASSERT_TRUE(app.text("What about")) << panel;
        EXPECT_EQ(app.text("What about")->at, (rt::Point { 480, 288 }));

        // With a suggestion shown, the next press restarts instead.
        app.press(panel);
        app.press("btn_generate");
        EXPECT_FALSE(app.text("What about")) << panel;
        EXPECT_EQ(app.scene().count("btn_male") + app.scene().count("btn_B"), 0u) << panel;
    }
}

TEST(Panels, SuggestionMovesWithTheGenerateButton)
{
    ProgramFixture app;
    app.press("btn_generate");
    app.press("btn_letter");
    EXPECT_EQ(app.text("What about")->at, (rt::Point { 480, 352 }));
    app.press("btn_gender");
    EXPECT_EQ(app.text("What about")->at, (rt::Point { 480, 384 }));
}

TEST(Panels, AChoiceWhileASuggestionIsShownChangesTheTextFromTheSameRow)
{
    ProgramFixture app;
    app.press("btn_generate");
    const int row = row_index(app.scene());
    app.press("btn_gender");
    app.press("btn_female");
    app.press("btn_letter");
    app.press("btn_M");
    EXPECT_EQ(row_index(app.scene()), row);
    EXPECT_EQ(app.text("What about")->text, "What about " + corvella::name_list(1, 12)[static_cast<std::size_t>(row)] + "?");
    EXPECT_EQ(app.text("What about")->text[11], 'M');
    EXPECT_EQ(app.background(), Pink);
}

TEST(Panels, TheTypicalUseFromStartToAnswer)
{
    ProgramFixture app;
    app.press({ 300, 124 }); // the gender button
    app.press({ 240, 186 }); // Female
    EXPECT_EQ(app.background(), Pink);
    app.press({ 300, 188 }); // the letter button
    app.press({ 618, 218 }); // M
    EXPECT_EQ(corvella::LetterCodec, 12);
    app.press({ 300, 252 }); // Generate
    auto shown = app.text("What about M");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->text.ends_with("?"));
    app.press({ 300, 252 });
    EXPECT_EQ(app.text("Male")->at, (rt::Point { 228, 116 }));
    EXPECT_TRUE(app.text("No Preference"));
    EXPECT_FALSE(app.text("What about"));
}

}
