// The program from the keyboard alone, through the headless backend: where
// the focus is, what its ring shows and what the screen shows after each key.
#include "program_fixture.h"

#include "app/layout.h"
#include "app/look.h"
#include "app/state.h"
#include "assets/assets.h"
#include "controls/gender_panel.h"
#include "controls/letter_panel.h"
#include "runtime/core/keys.h"

#include <gtest/gtest.h>

namespace {

namespace kinds = corvella::kinds;
using corvella::testing::ProgramFixture;
using rt::Key;

using corvella::testing::first_of;
using corvella::testing::Pink;
using corvella::testing::SkyBlue;

// Counts the options of both panels together: 0 means that no panel is open, 3 the gender panel,
// 27 the letter panel, and stacked sets add up.
std::size_t options_shown(const rt::Scene& scene)
{
    return corvella::testing::gender_options_shown(scene) + corvella::testing::letter_options_shown(scene);
}

std::string caption_of(ProgramFixture& app, rt::Kind button)
{
    auto text = app.text_at(*app.scene().position_of(button) + corvella::app::layout::CaptionOffset);
    return text ? text->text : "";
}

// The ring stands on the edge of what the focused element draws: its hit
// area, but for the clear margin of an option's picture, or round the maker
// mark with a gap.
void expect_ring_round(ProgramFixture& app, rt::Kind kind)
{
    auto ring = app.ring();
    ASSERT_TRUE(ring) << "no ring round " << kind;
    const rt::Element* element = first_of(app.scene(), kind);
    ASSERT_TRUE(element) << kind;
    rt::Edges outset;
    if (kind == kinds::obj_trademarkNav)
        outset = rt::Edges::all(4);
    else if (element->image() == &corvella::assets::letter_option_image)
        outset = corvella::app::look::LetterRingOutset;
    else if (element->image() != &corvella::assets::main_button_image)
        outset = corvella::app::look::OptionRingOutset;
    EXPECT_EQ(ring->rect, element->hit_area().grown(outset)) << kind;
    EXPECT_EQ(ring->width, 2);
    EXPECT_EQ(ring->color, rt::Black);
}

// One key of the typical use and what the screen shows after it.
struct Step {
    const char* what;
    rt::KeyPress key;
    rt::Kind focus;
    const char* gender;
    rt::Color background;
    const char* letter;
    // The number of options of both panels that must be showing, as options_shown counts them.
    std::size_t options;
    // The first letters of the suggestion, or nullptr for none shown.
    const char* suggestion;
};

TEST(Keyboard, TheTypicalUseFromTheKeyboardAlone)
{
    ProgramFixture app;
    // At start the focus is on the gender button, without a ring.
    EXPECT_EQ(app.focused_kind(), kinds::btn_gender);
    EXPECT_FALSE(app.ring());

    const Step steps[] {
        { "Enter opens the gender panel", { Key::Press }, kinds::btn_male, "Male", SkyBlue, "No Preference", 3, nullptr },
        { "Down", { Key::Down }, kinds::btn_female, "Male", SkyBlue, "No Preference", 3, nullptr },
        { "Enter chooses Female", { Key::Press }, kinds::btn_gender, "Female", Pink, "No Preference", 0, nullptr },
        { "Tab", { Key::Tab }, kinds::btn_letter, "Female", Pink, "No Preference", 0, nullptr },
        { "Space opens the letter panel", { Key::Press }, kinds::btn_noPreference, "Female", Pink, "No Preference", 27, nullptr },
        { "Up", { Key::Up }, kinds::btn_Z, "Female", Pink, "No Preference", 27, nullptr },
        { "M chooses M", { Key::Letter, 'M' }, kinds::btn_letter, "Female", Pink, "M", 0, nullptr },
        { "Tab", { Key::Tab }, kinds::btn_generate, "Female", Pink, "M", 0, nullptr },
        { "Enter shows a suggestion", { Key::Press }, kinds::btn_generate, "Female", Pink, "M", 0, "What about M" },
        { "Enter starts afresh", { Key::Press }, kinds::btn_generate, "Male", SkyBlue, "No Preference", 0, nullptr },
        { "Enter shows one again", { Key::Press }, kinds::btn_generate, "Male", SkyBlue, "No Preference", 0, "What about " },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        app.backend().key(step.key);
        app.settle();
        EXPECT_EQ(app.focused_kind(), step.focus);
        expect_ring_round(app, step.focus);
        EXPECT_EQ(caption_of(app, kinds::btn_gender), step.gender);
        EXPECT_EQ(caption_of(app, kinds::btn_letter), step.letter);
        EXPECT_EQ(options_shown(app.scene()), step.options);
        auto shown = app.text("What about ");
        EXPECT_EQ(shown.has_value(), step.suggestion != nullptr);
        if (shown && step.suggestion) {
            EXPECT_TRUE(shown->text.starts_with(step.suggestion)) << shown->text;
        }
        EXPECT_EQ(app.background(), step.background);
    }

    app.backend().escape();
    EXPECT_FALSE(app.frame());
}

// Opening a panel, by key or by pointer, puts the focus on the option of the
// current choice; closing it by an option puts it back on the button.
struct PanelCase {
    const char* name;
    rt::Kind opener;
    const char* gender;
    const char* letter;
    rt::Kind focused_option;
    // How the option is pressed: Enter, its letter key, or the pointer.
    enum { Enter, Shortcut, Pointer } close;
};

// Shows the case's name in failure messages instead of its bytes.
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class PanelFocus : public ::testing::TestWithParam<PanelCase> { };

TEST_P(PanelFocus, GoesToTheCurrentChoiceAndBackToTheButton)
{
    const PanelCase& c = GetParam();
    ProgramFixture app;
    app.state().set_gender(c.gender, app.state().GenderCodec());
    app.state().set_letter(c.letter, app.state().LetterCodec());
    if (c.close == PanelCase::Pointer) {
        app.press(c.opener);
        // A pointer press moves the focus but shows no ring.
        EXPECT_FALSE(app.ring());
    } else {
        if (c.opener == kinds::btn_letter) {
            app.key(Key::Tab);
        }
        app.key(Key::Press);
        expect_ring_round(app, c.focused_option);
    }
    EXPECT_EQ(app.focused_kind(), c.focused_option);

    if (c.close == PanelCase::Enter)
        app.key(Key::Press);
    else if (c.close == PanelCase::Shortcut)
        app.key(first_of(app.scene(), c.focused_option)->shortcut());
    else
        app.press(c.focused_option);
    EXPECT_EQ(options_shown(app.scene()), 0u);
    EXPECT_EQ(app.focused_kind(), c.opener);
    EXPECT_EQ(app.ring().has_value(), c.close != PanelCase::Pointer);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, PanelFocus,
    ::testing::Values(PanelCase { "MaleByEnter", kinds::btn_gender, "Male", "No Preference", kinds::btn_male, PanelCase::Enter },
        PanelCase { "FemaleByItsKey", kinds::btn_gender, "Female", "No Preference", kinds::btn_female, PanelCase::Shortcut },
        PanelCase { "UndeterminedByPointer", kinds::btn_gender, "Undetermined", "No Preference", kinds::btn_neutral, PanelCase::Pointer },
        PanelCase { "NoPreferenceByEnter", kinds::btn_letter, "Male", "No Preference", kinds::btn_noPreference, PanelCase::Enter },
        PanelCase { "QByItsKey", kinds::btn_letter, "Female", "Q", kinds::btn_Q, PanelCase::Shortcut },
        PanelCase { "ZByPointer", kinds::btn_letter, "Male", "Z", kinds::btn_Z, PanelCase::Pointer }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Keyboard, OpeningTheOtherPanelOrGenerateTakesTheFocusOn)
{
    ProgramFixture app;
    app.key(Key::Press); // the gender panel, focus on Male
    for (int n = 0; n < 3; ++n)
        app.key(Key::Tab); // Female, Undetermined, the letter button
    EXPECT_EQ(app.focused_kind(), kinds::btn_letter);
    app.key(Key::Press);
    EXPECT_EQ(app.scene().count(kinds::btn_male), 0u);
    EXPECT_EQ(app.focused_kind(), kinds::btn_noPreference);
    app.key(Key::Tab);
    EXPECT_EQ(app.focused_kind(), kinds::btn_generate);
    app.key(Key::Press);
    EXPECT_EQ(options_shown(app.scene()), 0u);
    EXPECT_EQ(app.focused_kind(), kinds::btn_generate);
    EXPECT_TRUE(app.text("What about "));
}

TEST(Keyboard, StackedPanelsAreOneStopAndGoTogether)
{
    ProgramFixture app;
    app.key(Key::Press);
    app.key(Key::BackTab); // back to the gender button
    app.key(Key::Press);   // a second set on top of the first
    ASSERT_EQ(app.scene().count(kinds::btn_neutral), 2u);
    std::vector<rt::Kind> stops;
    for (int n = 0; n < 4; ++n) {
        if (n > 0)
            app.key(Key::Tab);
        stops.push_back(*app.focused_kind());
    }
    EXPECT_EQ(stops, (std::vector<rt::Kind> { kinds::btn_male, kinds::btn_female, kinds::btn_neutral, kinds::btn_letter }));
    app.key(Key::BackTab);
    app.key(Key::Press); // Undetermined, both copies
    EXPECT_EQ(app.state().Gender(), "Undetermined");
    EXPECT_EQ(options_shown(app.scene()), 0u);
    EXPECT_EQ(app.focused_kind(), kinds::btn_gender);

    app.key(Key::Tab);
    app.key(Key::Press); // the letter panel, focus on No Preference
    app.key(Key::Down);    // A, round from the last
    app.key(Key::BackTab); // the letter button
    app.key(Key::Press);
    ASSERT_EQ(app.scene().count(kinds::btn_Q), 2u);
    app.key('Q');
    EXPECT_EQ(app.state().Letter(), "Q");
    EXPECT_EQ(options_shown(app.scene()), 0u);
    EXPECT_EQ(app.focused_kind(), kinds::btn_letter);
}

struct ArrowCase {
    // The button whose panel is open, if any.
    std::optional<rt::Kind> panel;
    rt::Kind from;
    Key key;
    rt::Kind to;
};

// Within an open panel's group the arrows go through its options in
// reading order, round at the ends; elsewhere they go to the nearest
// control that way, past the options.
TEST(Keyboard, ArrowsMoveWithinAGroupOrBetweenTheMainControls)
{
    const std::nullopt_t none = std::nullopt;
    const ArrowCase cases[] {
        { none, kinds::btn_gender, Key::Down, kinds::btn_letter },
        { none, kinds::btn_letter, Key::Down, kinds::btn_generate },
        { none, kinds::btn_generate, Key::Down, kinds::obj_trademarkNav },
        { none, kinds::obj_trademarkNav, Key::Up, kinds::btn_generate },
        { none, kinds::btn_gender, Key::Up, kinds::btn_gender },
        { none, kinds::btn_letter, Key::Right, kinds::btn_letter },
        { kinds::btn_gender, kinds::btn_gender, Key::Down, kinds::btn_letter },
        { kinds::btn_gender, kinds::btn_letter, Key::Up, kinds::btn_gender },
        { kinds::btn_gender, kinds::btn_male, Key::Down, kinds::btn_female },
        { kinds::btn_gender, kinds::btn_male, Key::Right, kinds::btn_female },
        { kinds::btn_gender, kinds::btn_female, Key::Up, kinds::btn_male },
        { kinds::btn_gender, kinds::btn_neutral, Key::Down, kinds::btn_male },
        { kinds::btn_gender, kinds::btn_male, Key::Up, kinds::btn_neutral },
        { kinds::btn_gender, kinds::btn_male, Key::Left, kinds::btn_neutral },
        { kinds::btn_letter, kinds::btn_letter, Key::Down, kinds::btn_generate },
        { kinds::btn_letter, kinds::btn_generate, Key::Up, kinds::btn_letter },
        { kinds::btn_letter, kinds::btn_A, Key::Down, kinds::btn_B },
        { kinds::btn_letter, kinds::btn_B, Key::Left, kinds::btn_A },
        { kinds::btn_letter, kinds::btn_A, Key::Left, kinds::btn_noPreference },
        { kinds::btn_letter, kinds::btn_P, Key::Right, kinds::btn_Q },
        { kinds::btn_letter, kinds::btn_Q, Key::Up, kinds::btn_P },
        { kinds::btn_letter, kinds::btn_K, Key::Up, kinds::btn_J },
        { kinds::btn_letter, kinds::btn_Z, Key::Right, kinds::btn_noPreference },
        { kinds::btn_letter, kinds::btn_noPreference, Key::Down, kinds::btn_A },
    };
    for (const ArrowCase& c : cases) {
        ProgramFixture app;
        if (c.panel)
            app.press(*c.panel);
        app.scene().focus(c.from);
        app.frame();
        ASSERT_EQ(app.focused_kind(), c.from);
        app.key(c.key);
        EXPECT_EQ(app.focused_kind(), c.to) << c.from << " key " << static_cast<int>(c.key);
    }
}

TEST(Keyboard, PointerPressesMoveTheFocusAndHideTheRing)
{
    ProgramFixture app;
    app.key('M'); // no panel open: nothing has that key
    EXPECT_EQ(app.focused_kind(), kinds::btn_gender);
    EXPECT_FALSE(app.ring());

    app.press(kinds::obj_trademarkNav);
    EXPECT_EQ(app.focused_kind(), kinds::obj_trademarkNav);
    EXPECT_FALSE(app.ring());
    app.key(Key::Tab); // wraps round to the top
    expect_ring_round(app, kinds::btn_gender);
    app.key(Key::BackTab);
    expect_ring_round(app, kinds::obj_trademarkNav);

    app.press({ 700, 400 }); // nothing there: the focus stays, the ring goes
    EXPECT_EQ(app.focused_kind(), kinds::obj_trademarkNav);
    EXPECT_FALSE(app.ring());
    app.key(Key::Press);
    EXPECT_EQ(app.backend().opened_urls().size(), 2u);
    EXPECT_TRUE(app.ring());

    // With the gender panel open, letters other than M, F and U do nothing.
    app.press(kinds::btn_gender);
    app.key('A');
    EXPECT_EQ(options_shown(app.scene()), 3u);
    EXPECT_EQ(app.focused_kind(), kinds::btn_male);
}

// The one table by which the window and the page both read the keys.
TEST(Keyboard, KeysReachTheSceneAsTheTableSays)
{
    using Cap = rt::KeyStroke::Cap;
    using Type = rt::InputEvent::Type;
    using Host = rt::KeyHost;
    struct Case {
        const char* what;
        rt::KeyStroke stroke;
        std::optional<Type> type;
        rt::KeyPress key {};
        Host host = Host::Window;
    };
    const rt::KeyStroke ctrl { .shortcut_modifier = true, .command = true };
    auto with_ctrl = [&](char letter) {
        rt::KeyStroke stroke = ctrl;
        stroke.typed = static_cast<char32_t>(letter - 'A' + 'a');
        stroke.place = letter;
        return stroke;
    };
    auto held = [](rt::KeyStroke stroke) {
        stroke.repeat = true;
        return stroke;
    };
    auto shifted = [](rt::KeyStroke stroke) {
        stroke.shift = true;
        return stroke;
    };
    const Case cases[] {
        { "Escape", { .cap = Cap::Escape }, Type::Escape },
        { "Ctrl+Escape is still Escape", { .cap = Cap::Escape, .shortcut_modifier = true }, Type::Escape },
        { "Tab", { .cap = Cap::Tab }, Type::Key, { Key::Tab } },
        { "Shift+Tab", { .cap = Cap::Tab, .shift = true }, Type::Key, { Key::BackTab } },
        { "a held arrow repeats", { .cap = Cap::Left, .repeat = true }, Type::Key, { Key::Left } },
        { "Enter", { .cap = Cap::Enter }, Type::Key, { Key::Press } },
        { "Space", { .cap = Cap::Space }, Type::Key, { Key::Press } },
        { "a held Enter does not repeat", { .cap = Cap::Enter, .repeat = true }, std::nullopt },
        { "a letter", { .typed = U'm', .place = 'M', .shift = true }, Type::Key, { Key::Letter, 'M' } },
        { "a capital", { .typed = U'M', .place = 'M', .shift = true }, Type::Key, { Key::Letter, 'M' } },
        { "a held letter does not repeat", { .typed = U'm', .place = 'M', .repeat = true }, std::nullopt },
        { "Ctrl+A", with_ctrl('A'), std::nullopt },
        { "Alt+Tab", { .cap = Cap::Tab, .shortcut_modifier = true }, std::nullopt },
        // By what it types where that is a Latin letter, wherever it stands:
        // French A stands where a US keyboard has Q, German Z at Y.
        { "French A", { .typed = U'a', .place = 'Q' }, Type::Key, { Key::Letter, 'A' } },
        { "German Z", { .typed = U'z', .place = 'Y' }, Type::Key, { Key::Letter, 'Z' } },
        // By its place where it types a letter of another script.
        { "Russian at F", { .typed = U'\u0430', .place = 'F' }, Type::Key, { Key::Letter, 'F' } },
        { "Russian at Q", { .typed = U'\u0439', .place = 'Q' }, Type::Key, { Key::Letter, 'Q' } },
        { "Greek at W", { .typed = U'\u03c2', .place = 'W' }, Type::Key, { Key::Letter, 'W' } },
        // Digits and punctuation stay what they are, wherever they stand.
        { "French comma at M", { .typed = U',', .place = 'M' }, std::nullopt },
        { "a digit", { .typed = U'1' }, std::nullopt },
        { "French e acute on the digits' row", { .typed = U'\u00e9' }, std::nullopt },
        { "a dead key", { .place = 'E' }, std::nullopt },
        { "another key", { .cap = Cap::Other }, std::nullopt },
        { "Ctrl+C copies", with_ctrl('C'), Type::Copy },
        { "Ctrl+C copies on the page", with_ctrl('C'), Type::Copy, {}, Host::Page },
        { "Ctrl+Q closes the window", with_ctrl('Q'), Type::Quit },
        { "Ctrl+W closes the window", with_ctrl('W'), Type::Quit },
        { "the page leaves Ctrl+Q to the browser", with_ctrl('Q'), std::nullopt, {}, Host::Page },
        { "the page leaves Ctrl+W to the browser", with_ctrl('W'), std::nullopt, {}, Host::Page },
        { "Alt+C is no copy", { .typed = U'c', .place = 'C', .shortcut_modifier = true }, std::nullopt },
        { "Ctrl+C on a Russian layout copies, by its place", { .typed = U'\u0441', .place = 'C', .shortcut_modifier = true, .command = true },
            Type::Copy },
        { "Ctrl+Shift+C is no copy", shifted(with_ctrl('C')), std::nullopt },
        { "a held Ctrl+C copies once", held(with_ctrl('C')), std::nullopt },
        { "a held Ctrl+Q does not repeat", held(with_ctrl('Q')), std::nullopt },
    };
    for (const Case& c : cases) {
        auto event = rt::scene_key(c.stroke, c.host);
        ASSERT_EQ(event.has_value(), c.type.has_value()) << c.what;
        if (!event)
            continue;
        EXPECT_EQ(event->type, *c.type) << c.what;
        EXPECT_EQ(event->key, c.key) << c.what;
    }
}

// What a page's key event names as the character a key types.
TEST(Keyboard, OnlyOneCharacterIsAKeysCharacter)
{
    const std::pair<const char*, char32_t> cases[] {
        { "a", U'a' },
        { "\xd1\x84", U'\u0444' },          // Cyrillic ef
        { "\xe2\x82\xac", U'\u20ac' },      // the euro sign
        { "\xf0\x9f\x98\x80", U'\U0001f600' },
        { "", 0 },
        { "Enter", 0 },
        { "ab", 0 },
        { "\xd1", 0 },                    // cut short
        { "\xc0\xaf", 0 },                // an overlong slash
        { "\xed\xa0\x80", 0 },            // a surrogate
        { "\x84", 0 },
    };
    for (const auto& [text, want] : cases)
        EXPECT_EQ(rt::only_character(text), want) << text;
}

}
