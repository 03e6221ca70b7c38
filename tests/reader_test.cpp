// What a screen reader is told of the screen, and what it can do there:
// the description at each step of the typical use, in reading order, and
// the typical use done through the reader's requests alone.
#include "program_fixture.h"

#include "app/state.h"
#include "app/version.h"
#include "assets/assets.h"
#include "assets/text_box.h"
#include "names/name_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace kinds = corvella::kinds;
using corvella::testing::ProgramFixture;
using rt::ReaderNode;
using rt::ReaderRequest;
using rt::Role;
using rt::Toggle;

// One node as a line: its role, name, group and states.
std::string line_of(const ReaderNode& node)
{
    // The role's number is the index here, so these words must stand in the order of rt::Role's
    // values, and a role added there needs a word here too.
    const char* roles[] = { "button", "radio", "link", "text", "heading" };
    std::string line = std::string(roles[static_cast<int>(node.about.role)]) + " '" + node.about.name + "'";
    // An option carries the question it answers, as in "radio 'Male' of 'What is the gender of the
    // baby?'"; a thing in no group leaves the words out.
    if (!node.about.group.empty())
        line += " of '" + node.about.group + "'";
    // Toggle::None stands for a thing that does not open at all and adds no word, while a closed
    // panel's button says "collapsed".
    if (node.about.expanded != Toggle::None)
        line += node.about.expanded == Toggle::On ? " expanded" : " collapsed";
    // Only On is written, so an unchecked option reads the same as a thing that cannot be checked.
    // The expected lines cannot tell these two apart.
    if (node.about.checked == Toggle::On)
        line += " checked";
    if (!node.about.keys.empty())
        line += " key " + node.about.keys;
    if (node.focused)
        line += " focused";
    return line;
}

// Keeps the order of the nodes, so that comparing the result with a list of expected lines checks
// the reading order as well as the words.
std::vector<std::string> lines_of(const std::vector<ReaderNode>& nodes)
{
    std::vector<std::string> lines;
    for (const auto& node : nodes)
        lines.push_back(line_of(node));
    return lines;
}

// Gives the first node with exactly this name, or null. The pointer goes into the caller's vector,
// which must outlive it.
const ReaderNode* node_named(const std::vector<ReaderNode>& nodes, std::string_view name)
{
    auto found = std::find_if(nodes.begin(), nodes.end(), [&](const ReaderNode& node) { return node.about.name == name; });
    return found == nodes.end() ? nullptr : &*found;
}

// A reader's request for the thing of that name, worked off as the next
// input.
void ask(ProgramFixture& app, ReaderRequest::Action action, std::string_view name)
{
    // Kept in a local because the node found below points into it until the request has been made.
    auto nodes = app.scene().describe();
    const ReaderNode* node = node_named(nodes, name);
    // On failure this leaves only ask(), not the test that called it: the test goes on without the
    // request having been sent.
    ASSERT_TRUE(node) << "nothing called " << name << " is described";
    app.backend().reader({ action, node->element });
    app.settle();
}


// Each question is used twice in the expected lines: as the name of its own text, and as the group
// of the options that answer it.
constexpr const char* GenderQuestion = "What is the gender of the baby?";
constexpr const char* LetterQuestion = "Do you have a letter preference?";

// Puts the lines that change between the steps into the frame that does not: the title above, the
// link, version and credit below. A step's table entry then lists only the middle.
std::vector<std::string> screen(const std::vector<std::string>& middle)
{
    std::vector<std::string> lines { "heading 'Corvella'" };
    lines.insert(lines.end(), middle.begin(), middle.end());
    lines.push_back("link 'Kessomar, the maker's web page'");
    lines.push_back("text 'Version: " + std::string(corvella::app::ProgramVersion) + " Release'");
    lines.push_back("text 'A Kessomar Application'");
    return lines;
}

// The 27 expected lines of the open letter panel, A to Z and then "No Preference". The argument
// `checked` is the name of the chosen option, and the focus, if asked for, is on that same one.
// For "No Preference" and true, A reads "radio 'A' of '...' key A", and the last line ends in "
// checked focused".
std::vector<std::string> letter_options(const std::string& checked, bool focus_on_checked)
{
    std::vector<std::string> lines;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        std::string name(1, letter);
        std::string line = "radio '" + name + "' of '" + LetterQuestion + "'";
        // The states must be added in the order line_of() writes them: checked, key, focused. In
        // another order the strings would differ though the states agree.
        if (name == checked)
            line += " checked";
        line += " key " + name;
        if (name == checked && focus_on_checked)
            line += " focused";
        lines.push_back(line);
    }
    std::string none = std::string("radio 'No Preference' of '") + LetterQuestion + "'";
    // This option has no key of its own, so nothing comes between its two states.
    if (checked == "No Preference")
        none += focus_on_checked ? " checked focused" : " checked";
    lines.push_back(none);
    return lines;
}

// The steps run on one program, each from the screen the one before it left. A step moved, added
// or dropped changes what the later ones must expect.
TEST(Reader, DescribesEachStepOfTheTypicalUseInReadingOrder)
{
    ProgramFixture app;
    // Built ahead of the table because the 27 options have to go in between the letter button and
    // Generate. The gender already reads Female, as this screen comes after that choice.
    std::vector<std::string> letter_open { std::string("text '") + GenderQuestion + "'", "button 'Gender: Female' collapsed",
        std::string("text '") + LetterQuestion + "'", "button 'Letter: No Preference' expanded" };
    auto options = letter_options("No Preference", true);
    letter_open.insert(letter_open.end(), options.begin(), options.end());
    letter_open.push_back("button 'Generate A New Name'");

    // What to do and the whole screen expected after it. The expected lines are all made before
    // the first step acts, so they cannot pick up anything from the running program.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> told;
    };
    const Step steps[] {
        { "start", [] { },
            screen({ std::string("text '") + GenderQuestion + "'", "button 'Gender: Male' collapsed focused",
                std::string("text '") + LetterQuestion + "'", "button 'Letter: No Preference' collapsed",
                "button 'Generate A New Name'" }) },
        { "the gender panel", [&] { app.press(kinds::btn_gender); },
            screen({ std::string("text '") + GenderQuestion + "'", "button 'Gender: Male' expanded",
                std::string("radio 'Male' of '") + GenderQuestion + "' checked key M focused",
                std::string("radio 'Female' of '") + GenderQuestion + "' key F",
                std::string("radio 'Undetermined' of '") + GenderQuestion + "' key U",
                std::string("text '") + LetterQuestion + "'", "button 'Letter: No Preference' collapsed",
                "button 'Generate A New Name'" }) },
        { "Female", [&] { app.press(kinds::btn_female); },
            screen({ std::string("text '") + GenderQuestion + "'", "button 'Gender: Female' collapsed focused",
                std::string("text '") + LetterQuestion + "'", "button 'Letter: No Preference' collapsed",
                "button 'Generate A New Name'" }) },
        { "the letter panel", [&] { app.press(kinds::btn_letter); }, screen(letter_open) },
        { "M", [&] { app.press(kinds::btn_M); },
            screen({ std::string("text '") + GenderQuestion + "'", "button 'Gender: Female' collapsed",
                std::string("text '") + LetterQuestion + "'", "button 'Letter: M' collapsed focused",
                "button 'Generate A New Name'" }) },
        { "Generate", [&] {
             // Sets the pair before the press so that the suggestion is known. With Female chosen
             // it is Marilyn; with the gender left at Male, as in
             // TheSuggestionIsAStopAfterGenerate, the same pair gives Mark.
             app.name_the_column("Mark", "Marilyn");
             app.press(kinds::btn_generate);
         },
            screen({ std::string("text '") + GenderQuestion + "'", "button 'Gender: Female' collapsed",
                std::string("text '") + LetterQuestion + "'", "button 'Letter: M' collapsed",
                "button 'Generate A New Name' focused", "text 'What about Marilyn?'" }) },
        { "the gender panel over the suggestion", [&] { app.press(kinds::btn_gender); },
            screen({ std::string("text '") + GenderQuestion + "'", "button 'Gender: Female' expanded",
                std::string("radio 'Male' of '") + GenderQuestion + "' key M",
                std::string("radio 'Female' of '") + GenderQuestion + "' checked key F focused",
                std::string("radio 'Undetermined' of '") + GenderQuestion + "' key U",
                std::string("text '") + LetterQuestion + "'", "button 'Letter: M' collapsed",
                "button 'Generate A New Name'", "text 'What about Marilyn?'" }) },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        auto nodes = app.scene().describe();
        // Compares the complete list, so a line too many, one missing or two exchanged fails the
        // step. The later steps still run.
        EXPECT_EQ(lines_of(nodes), step.told);
        // Each element stands where it is drawn and hit, and the focus marked
        // is the scene's.
        for (const ReaderNode& node : nodes) {
            // Only part 0 is held against its element's hit area and focus. Other parts are
            // checked by their lines alone.
            if (node.part != 0)
                continue;
            auto elements = app.scene().elements();
            auto element = std::find_if(elements.begin(), elements.end(), [&](const rt::Element* e) { return e->id() == node.element; });
            // Has to stop the test, as the lines below dereference the iterator.
            ASSERT_NE(element, elements.end()) << node.about.name;
            EXPECT_EQ(node.area, (*element)->hit_area()) << node.about.name;
            EXPECT_EQ(node.focused, app.scene().focused() == node.element) << node.about.name;
            EXPECT_EQ(node.focusable, (*element)->focusable()) << node.about.name;
        }
        // The suggestion is read where it is drawn.
        if (auto drawn = app.text("What about ")) {
            const ReaderNode* told = node_named(nodes, drawn->text);
            ASSERT_TRUE(told);
            // The x is the middle of the told area itself, so in effect only the height is tested:
            // the y at which the text is drawn must lie within the told area.
            EXPECT_TRUE(told->area.contains({ told->area.x + told->area.width / 2, drawn->at.y })) << "at y " << drawn->at.y;
        }
    }
}

// A reader says by itself, out of place, a name, description or state that
// changes on the thing it has the focus on. So at each key of the typical
// use, what keeps the focus keeps its words, and what gets the focus comes
// with its new words already.
TEST(Reader, WhatKeepsTheFocusKeepsItsWords)
{
    ProgramFixture app;
    // Returns a copy, since the description it searches is gone when it returns.
    auto focused = [&]() -> ReaderNode {
        auto nodes = app.scene().describe();
        auto found = std::find_if(nodes.begin(), nodes.end(), [](const ReaderNode& node) { return node.focused; });
        return found == nodes.end() ? ReaderNode {} : *found;
    };
    using rt::Key;
    // The path: open the gender panel, go down, choose; on to the letter, open it, choose M by its
    // key; on to Generate and press it; to the suggestion and back; then Generate twice, once to
    // start afresh and once for a new suggestion.
    const rt::KeyPress keys[] { { Key::Press }, { Key::Down }, { Key::Press }, { Key::Tab }, { Key::Press }, { Key::Letter, 'M' },
        { Key::Tab }, { Key::Press }, { Key::Tab }, { Key::BackTab }, { Key::Press }, { Key::Press } };
    ReaderNode before = focused();
    for (const rt::KeyPress& key : keys) {
        app.backend().key(key);
        app.settle();
        ReaderNode after = focused();
        SCOPED_TRACE(after.about.name);
        // The same element id before and after the key means that the focus stayed. Then
        // everything said of it must be equal: name, group, states and keys.
        if (after.element == before.element) {
            EXPECT_EQ(after.about, before.about);
        }
        // The words an element has when the focus arrives are the ones it is held to at the next
        // key.
        before = after;
    }
    // Shows that the keys led where they were meant to. The loop alone would also pass if the
    // focus had gone astray on the way.
    EXPECT_EQ(before.about.name, "Generate A New Name");
}

// The suggestion can be read again: it is the stop after Generate while
// it is shown, and pressing it does nothing.
TEST(Reader, TheSuggestionIsAStopAfterGenerate)
{
    ProgramFixture app;
    app.name_the_column("Mark", "Marilyn");
    // The focus starts on the gender button, so two Tabs, past the letter button, reach Generate.
    app.key(rt::Key::Tab);
    app.key(rt::Key::Tab);
    app.key(rt::Key::Press);
    app.key(rt::Key::Tab);
    EXPECT_EQ(app.focused_kind(), kinds::obj_name);
    EXPECT_TRUE(app.ring());
    auto nodes = app.scene().describe();
    auto told = std::find_if(nodes.begin(), nodes.end(), [](const ReaderNode& node) { return node.focused; });
    ASSERT_NE(told, nodes.end());
    EXPECT_EQ(line_of(*told), "text 'What about Mark?' focused");
    // Counted before the press, so that the same count after it shows that the press announced
    // nothing.
    const std::size_t said = app.backend().announcements().size();
    app.key(rt::Key::Press);
    EXPECT_EQ(app.focused_kind(), kinds::obj_name);
    // Checked first because the next line reads through the result.
    ASSERT_TRUE(app.text("What about "));
    EXPECT_EQ(app.text("What about ")->text, "What about Mark?");
    EXPECT_EQ(app.backend().announcements().size(), said);
    app.key(rt::Key::BackTab);
    EXPECT_EQ(app.focused_kind(), kinds::btn_generate);
    app.key(rt::Key::Press); // afresh: no suggestion, no such stop
    app.key(rt::Key::Tab);
    EXPECT_EQ(app.focused_kind(), kinds::obj_trademarkNav);
}

TEST(Reader, StackedCopiesAreToldOnce)
{
    ProgramFixture app;
    // The second press does not close the panel but lays a second set of options over the first,
    // which is the state this test needs.
    app.press(kinds::btn_gender);
    app.press(kinds::btn_gender);
    ASSERT_EQ(app.scene().count(kinds::btn_female), 2u);
    auto nodes = app.scene().describe();
    // Six options stand in the scene, two of each, and three are told.
    EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(), [](const ReaderNode& node) { return node.about.role == Role::RadioOption; }), 3);
    // A reader's press reaches both copies, as a click would.
    ask(app, ReaderRequest::Action::Press, "Female");
    // Had the press reached one copy only, the other would still be counted here.
    EXPECT_EQ(app.scene().count(kinds::btn_female), 0u);
    EXPECT_EQ(app.state().Gender(), "Female");
}

TEST(Reader, TheTypicalUseThroughTheReaderAlone)
{
    ProgramFixture app;
    using Action = ReaderRequest::Action;
    // A button's name contains its present value, so each request must use the name of that
    // moment: this button is "Letter: M" once M is chosen.
    ask(app, Action::Focus, "Letter: No Preference");
    EXPECT_EQ(app.focused_kind(), kinds::btn_letter);
    EXPECT_TRUE(app.ring()) << "a reader's focus shows the ring";
    ask(app, Action::Press, "Gender: Male");
    ask(app, Action::Press, "Female");
    ask(app, Action::Press, "Letter: No Preference");
    // Opening the panel moves the focus to the checked option, here still No Preference.
    EXPECT_EQ(app.focused_kind(), kinds::btn_noPreference);
    ask(app, Action::Press, "M");
    EXPECT_EQ(app.focused_kind(), kinds::btn_letter);
    app.name_the_column("Mark", "Marilyn");
    ask(app, Action::Press, "Generate A New Name");
    // The whole list is compared, so none of the steps before Generate may have announced
    // anything, and the suggestion is announced once.
    EXPECT_EQ(app.backend().announcements(), std::vector<std::string> { "What about Marilyn?" });
    EXPECT_EQ(app.text("What about ")->text, "What about Marilyn?");

    // What the reader was told of before the fresh start is gone after it:
    // an old request reaches nothing.
    auto before = app.scene().describe();
    // With a suggestion shown, Generate starts afresh instead of making another, which is why the
    // gender is Male again.
    ask(app, Action::Press, "Generate A New Name");
    EXPECT_EQ(app.state().Gender(), "Male");
    const std::size_t said = app.backend().announcements().size();
    // Sent straight to the backend with the ids from `before`. Going through ask() would look the
    // names up in the new scene and find the new elements.
    app.backend().reader({ Action::Press, node_named(before, "Gender: Female")->element });
    app.backend().reader({ Action::Press, node_named(before, "Generate A New Name")->element });
    app.settle();
    // The first old request, had it reached a button, would have opened the gender panel; the
    // second would have brought up a suggestion and announced it.
    EXPECT_EQ(app.scene().count(kinds::btn_male), 0u);
    EXPECT_FALSE(app.text("What about "));
    EXPECT_EQ(app.backend().announcements().size(), said);
}

TEST(Reader, TextsAreNeitherFocusedNorPressed)
{
    ProgramFixture app;
    using Action = ReaderRequest::Action;
    ask(app, Action::Focus, "Corvella");
    ask(app, Action::Press, GenderQuestion);
    // The focus is still where the program put it at the start, and no ring has appeared, though a
    // reader's focus on a button would show one.
    EXPECT_EQ(app.focused_kind(), kinds::btn_gender);
    EXPECT_FALSE(app.ring());
    EXPECT_EQ(app.scene().count(kinds::btn_male), 0u);
}

// Each text is told in the box it is drawn in: found among the frame's draw
// calls by its words, one line or, upright, the suggestion's two.
TEST(Reader, TextsAreToldInTheBoxesTheyAreDrawnIn)
{
    const struct {
        const char* state;
        rt::Size window;
        std::function<void(ProgramFixture&)> act;
        // The title, the two questions, the version and credit lines, and
        // a suggestion if one is shown.
        int texts;
    } cases[] {
        { "at start", {}, [](ProgramFixture&) { }, 5 },
        { "a suggestion below the open gender panel", {},
            [](ProgramFixture& app) {
                app.press(kinds::btn_generate);
                app.press(kinds::btn_gender);
            },
            6 },
        { "upright, a suggestion on two lines", { 540, 960 }, [](ProgramFixture& app) { app.press(kinds::btn_generate); }, 6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // A new program for each case, so that no panel or suggestion is carried over from the
        // last.
        ProgramFixture app(7, c.window);
        c.act(app);
        // Taken after the case has acted, so that these calls belong to the same screen as the
        // description below.
        const auto texts = app.backend().texts();
        auto box_of = [](const rt::TextCall& call) { return corvella::assets::text_box(*call.font, call.text, call.align, call.at); };
        int told = 0;
        for (const ReaderNode& node : app.scene().describe()) {
            // The page's mirror sets each thing's text in the face its
            // largest text is drawn in: a control's caption, none for the
            // maker mark, a picture.
            const rt::FontAsset* face = rt::text_face_within(app.backend().frame(), node.area);
            if (node.about.role == Role::Link) {
                EXPECT_EQ(face, nullptr) << node.about.name;
            } else if (node.about.role != Role::Text && node.about.role != Role::Heading) {
                EXPECT_EQ(face, &corvella::assets::font_VerdanaTwelve) << node.about.name;
            }
            // The suggestion is a text and an element, told at its hit area.
            if (node.about.role != Role::Text && node.about.role != Role::Heading)
                continue;
            // Counted so that a text missing from the description is noticed at the end: the loop
            // itself sees only the texts that are told.
            ++told;
            std::optional<rt::Rect> drawn;
            for (std::size_t i = 0; i < texts.size() && !drawn; ++i) {
                // A told name matches one draw call, or two neighbouring ones joined by a space,
                // as when a suggestion is broken over two lines. The bound on i + 1 keeps the last
                // call from looking past the end.
                if (texts[i].text == node.about.name || (i + 1 < texts.size() && texts[i].text + " " + texts[i + 1].text == node.about.name)) {
                    EXPECT_EQ(face, texts[i].font) << node.about.name;
                }
                if (texts[i].text == node.about.name) {
                    drawn = box_of(texts[i]);
                } else if (i + 1 < texts.size() && texts[i].text + " " + texts[i + 1].text == node.about.name) {
                    const rt::Rect first = box_of(texts[i]);
                    const rt::Rect second = box_of(texts[i + 1]);
                    const int left = std::min(first.x, second.x);
                    // The smallest box around both lines, the first being the upper one. From {
                    // 100, 200, 80, 20 } and { 90, 225, 100, 20 } the left is 90, the width 190 -
                    // 90 = 100 and the height 245 - 200 = 45.
                    drawn = rt::Rect { left, first.y, std::max(first.x + first.width, second.x + second.width) - left, second.y + second.height - first.y };
                }
            }
            ASSERT_TRUE(drawn) << node.about.name << " is told but not drawn";
            EXPECT_EQ(node.area, *drawn) << node.about.name;
        }
        EXPECT_EQ(told, c.texts);
    }
}

// A backend's system that listens for the description.
class Listening final : public rt::System {
public:
    void open_url(const std::string&) override { }
    void announce(std::string_view) override { }
    // Answers from a plain field, so that a test can stop listening while the program runs.
    bool wants_description() override { return wanted; }
    // Keeps a copy of the nodes for comparing after the frame, and counts the calls so that a
    // frame without one can be told from a repeated description.
    void describe(const std::vector<ReaderNode>& nodes) override
    {
        ++told;
        last = nodes;
    }
    bool wanted = true;
    int told = 0;
    std::vector<ReaderNode> last;
};

TEST(Reader, TheSystemIsToldAfterEachFrameOnlyWhileItListens)
{
    rt::Random::program().fix_seed(7);
    rt::HeadlessBackend headless;
    Listening system;
    // Built by hand rather than by the fixture, so that the listening system can take the third
    // place while the headless backend fills the other three.
    corvella::Program program({ headless, headless, system, headless });
    program.loop().step(rt::FrameLoop::Wait::Never);
    EXPECT_EQ(system.told, 1);
    // What was told must equal the description asked for after the frame, so it cannot be that of
    // an earlier state.
    EXPECT_EQ(system.last, program.scene().describe());
    headless.key({ rt::Key::Press });
    program.loop().step(rt::FrameLoop::Wait::Never);
    EXPECT_EQ(system.told, 2);
    EXPECT_EQ(system.last, program.scene().describe());
    // The press has opened the gender panel, so the second description really is a new one.
    EXPECT_TRUE(node_named(system.last, "Male"));

    system.wanted = false;
    // Another press gives this frame input to work off; the count stays at 2 because nobody
    // listens, not because the program was idle.
    headless.key({ rt::Key::Press });
    program.loop().step(rt::FrameLoop::Wait::Never);
    EXPECT_EQ(system.told, 2);
}

}
