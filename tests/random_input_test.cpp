// 200,000 random pointer moves, presses and keys through the headless
// backend, checking after every one that the program's state still makes
// sense.
#include "program_fixture.h"

#include "app/layout.h"
#include "app/state.h"
#include "controls/gender_panel.h"
#include "controls/letter_panel.h"
#include "names/arrayNames.h"
#include "names/name_lists.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

namespace kinds = corvella::kinds;
using corvella::testing::ProgramFixture;

// Seeds both the program's own random source and the test's event stream, so that a failing event
// number can be reached again by another run of the same build.
constexpr std::uint64_t seed = 20261222;
constexpr int events = 200'000;

bool is_gender_option(rt::Kind kind)
{
    for (const auto& choice : corvella::controls::GenderChoices) {
        if (choice.kind == kind)
            return true;
    }
    return false;
}

bool is_letter_option(rt::Kind kind)
{
    for (const auto& choice : corvella::controls::LetterChoices) {
        if (choice.kind == kind)
            return true;
    }
    return false;
}

// Returns a description of the first broken rule, or an empty text.
std::string broken_rule(ProgramFixture& app, bool pressed_gender_option, bool pressed_letter_option)
{
    const corvella::app::State& state = app.state();
    const std::string& Gender = state.Gender();
    const std::string& Letter = state.Letter();
    const int GenderCodec = state.GenderCodec();
    const int LetterCodec = state.LetterCodec();
    using corvella::names::array;
    using corvella::names::name_list;
    using corvella::names::arrayNames;
    // Male needs row 0 and Female row 1, while Undetermined may have drawn either. The closing
    // true makes any other word a broken rule. This check and the next also keep both codecs
    // within the grid before they index it further down.
    if (Gender == "Male" ? GenderCodec != 0 : Gender == "Female" ? GenderCodec != 1 : Gender == "Undetermined" ? (GenderCodec != 0 && GenderCodec != 1) : true)
        return "gender " + Gender + " with codec " + std::to_string(GenderCodec);
    bool capital = Letter.size() == 1 && Letter[0] >= 'A' && Letter[0] <= 'Z';
    // A capital must match its column, so "C" needs codec 2. The only other text allowed is "No
    // Preference", whose column may be any from 0 to 25.
    if (capital ? LetterCodec != Letter[0] - 'A' : (Letter != "No Preference" || LetterCodec < 0 || LetterCodec > 25))
        return "letter " + Letter + " with codec " + std::to_string(LetterCodec);

    rt::Scene& scene = app.scene();
    // This has to come before the positions are read, since they are dereferenced without a test
    // of their own.
    for (auto kind : { kinds::obj_control, kinds::arrayNames, kinds::obj_trademarkNav, kinds::btn_gender, kinds::btn_letter, kinds::btn_generate }) {
        if (scene.count(kind) != 1)
            return "not exactly one " + std::string(kind.name());
    }
    if (scene.count(kinds::obj_name) > 1)
        return "more than one suggestion";
    auto letter = *scene.position_of(kinds::btn_letter);
    auto generate = *scene.position_of(kinds::btn_generate);
    // Generate stands 64 below the letter button in the first two layouts, the second being the
    // first moved down by 96. The third moves only generate, from 256 to 320.
    bool in_layout = (letter == rt::Point { 224, 192 } && generate == rt::Point { 224, 256 })
        || (letter == rt::Point { 224, 288 } && generate == rt::Point { 224, 352 })
        || (letter == rt::Point { 224, 192 } && generate == rt::Point { 224, 320 });
    if (!in_layout || scene.position_of(kinds::btn_gender) != rt::Point { 224, 128 })
        return "buttons in no layout";

    // Gathered in one pass: the row drawn for this scene, and how many options of each panel are
    // live.
    int row_index = -1;
    std::size_t gender_options = 0;
    std::size_t letter_options = 0;
    for (const rt::Element* element : scene.elements()) {
        if (auto store = dynamic_cast<const arrayNames*>(element))
            row_index = store->row_index();
        gender_options += is_gender_option(element->kind());
        letter_options += is_letter_option(element->kind());
    }
    // The focus is held as an id, so it is looked up among the live elements. No focus, an id left
    // over from a removed element and an element that can't take focus all break the rule.
    const auto focused = scene.focused();
    const rt::Element* holder = nullptr;
    for (const rt::Element* element : scene.elements()) {
        if (focused && element->id() == *focused)
            holder = element;
    }
    if (!holder || !holder->focusable())
        return "the focus is on nothing that takes it";
    // The panel held open is the one shown, and the buttons stand in its layout.
    using corvella::app::Panel;
    if (gender_options > 0 && letter_options > 0)
        return "both panels shown";
    // The open panel is worked out from the options on the screen, independently of the state, so
    // that the two can be compared.
    const Panel shown = gender_options > 0 ? Panel::Gender : letter_options > 0 ? Panel::Letter : Panel::None;
    if (state.open_panel() != shown)
        return "the open panel held is not the one shown";
    const auto& layout = corvella::app::layout::buttons_for(corvella::app::layout::Landscape, shown);
    if (letter != layout.letter || generate != layout.generate)
        return "buttons not in the layout of the open panel";
    if (pressed_gender_option && gender_options > 0)
        return "gender options left after a gender option press";
    if (pressed_letter_option && letter_options > 0)
        return "letter options left after a letter option press";

    // The grid keeps one drawn name per gender and letter. It must equal the entry at the store's
    // row in the matching list, which ties the grid to the row drawn for this scene.
    const std::string& cell = array[static_cast<std::size_t>(GenderCodec)][static_cast<std::size_t>(LetterCodec)];
    if (cell != name_list(GenderCodec, LetterCodec)[static_cast<std::size_t>(row_index)])
        return "grid cell is not the slot drawn for this scene";
    // With "Emma" in the cell, the only suggestion that passes is "What about Emma?". A frame
    // without a suggestion passes too.
    for (const auto& text : app.backend().texts()) {
        if (text.text.starts_with("What about ") && text.text != "What about " + cell + "?")
            return "suggestion " + text.text + " is not " + cell;
    }
    return {};
}

// Each turn picks one event, notes beforehand which elements a press would hit, runs a single
// frame and checks the rules. The frame is not followed by settling, so states between two frames
// are checked as well.
TEST(RandomInput, StateStaysConsistentThroughOutAFixedSeedRun)
{
    std::printf("random-input seed: %llu, events: %d\n", static_cast<unsigned long long>(seed), events);
    ProgramFixture app(seed);
    std::mt19937_64 random(seed);
    // Both bounds are included.
    auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    int presses = 0;
    int restarts = 0;
    for (int n = 0; n < events; ++n) {
        bool pressed_gender_option = false;
        bool pressed_letter_option = false;
        // Out of 100 draws, about 40 are moves, 5 take the pointer away, 10 are keys and 45 are
        // presses.
        int kind = uniform(0, 99);
        if (kind < 40) {
            // The range reaches 20 pixels past that of the presses on every side, so the pointer
            // also goes outside.
            app.backend().move({ uniform(-20, 979), uniform(-20, 559) });
        } else if (kind < 45) {
            app.backend().leave();
        } else if (kind < 55) {
            // A key press may press an option; the checks of what an option
            // press leaves behind are made for pointer presses only.
            constexpr rt::Key keys[] { rt::Key::Tab, rt::Key::BackTab, rt::Key::Up, rt::Key::Down, rt::Key::Left, rt::Key::Right, rt::Key::Press, rt::Key::Letter };
            rt::Key key = keys[uniform(0, 7)];
            app.backend().key({ key, key == rt::Key::Letter ? static_cast<char>('A' + uniform(0, 25)) : '\0' });
        } else {
            rt::Point at { uniform(0, 959), uniform(0, 539) };
            // Most presses aim at something that takes them.
            std::vector<rt::Rect> targets;
            for (const rt::Element* element : app.scene().elements()) {
                // An element without width can't be aimed at: uniform(0, -1) would break the
                // distribution's requirement that low is not above high.
                if (element->hit_area().width > 0)
                    targets.push_back(element->hit_area());
            }
            // Draws 55 to 91 aim at a target, and 92 to 99 keep the random point, which may hit
            // nothing.
            if (kind < 92 && !targets.empty()) {
                rt::Rect target = targets[static_cast<std::size_t>(uniform(0, static_cast<int>(targets.size()) - 1))];
                at = { target.x + uniform(0, target.width - 1), target.y + uniform(0, target.height - 1) };
            }
            bool pressed_generate = false;
            // Hits are noted before the press is sent, because the frame that handles it may
            // change the elements. Areas can overlap, so the flags gather every element under the
            // point.
            for (const rt::Element* element : app.scene().elements()) {
                if (element->hit_area().contains(at)) {
                    pressed_gender_option |= is_gender_option(element->kind());
                    pressed_letter_option |= is_letter_option(element->kind());
                    pressed_generate |= element->kind() == kinds::btn_generate;
                }
            }
            // Counts a press on generate only while a suggestion is already on the screen.
            restarts += pressed_generate && app.scene().count(kinds::obj_name) > 0;
            app.backend().press(at);
            ++presses;
        }
        ASSERT_TRUE(app.frame());
        std::string broken = broken_rule(app, pressed_gender_option, pressed_letter_option);
        ASSERT_EQ(broken, "") << "after event " << n << " (seed " << seed << ")";
    }
    std::printf("presses: %d, restarts: %d\n", presses, restarts);
    // Guards against a run that passes without having often pressed generate over a suggestion.
    EXPECT_GT(restarts, 100);
}

}
