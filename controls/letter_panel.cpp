/*
 * Runs the letter panel from the LetterChoices table. Registration ties each row to a factory, and
 * opening the panel creates one element per row below the letter button. A press stores caption
 * and codec in the shared state, closes the panel and gives the focus back to the letter button.
 * Constructor and placing functions number the rows alike, so table order decides the layout.
 */
#include "letter_panel.h"

#include "controls_kinds.h"
#include "gender_panel.h"

#include "app/layout.h"
#include "app/obj_control.h"
#include "app/state.h"
#include "assets/assets.h"
#include "runtime/core/random.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

namespace corvella::controls {

namespace {

const rt::ImageAsset& image_of(const LetterChoice& choice)
{
    return choice.codec == RandomLetterCodec ? assets::no_preference_option_image : assets::letter_option_image;
}

// A letter's caption is a single character, so btn_B gets 'B'; 0 stands for no key.
char key_of(const LetterChoice& choice)
{
    return choice.codec == RandomLetterCodec ? 0 : choice.caption[0];
}

}

// The index comes from the address of `choice`, 2 for btn_C and 26 for btn_noPreference, so it
// must be an element of LetterChoices itself.
LetterOption::LetterOption(app::State& state, const LetterChoice& choice)
    : OptionButton(image_of(choice), choice.caption, key_of(choice),
          { app::Panel::Letter, kinds::btn_letter, static_cast<int>(&choice - LetterChoices.data()) })
    , m_state(state)
    , m_choice(choice)
{
}

void LetterOption::on_press()
{
    // With RandomLetterCodec only the codec is drawn; the caption stays the row's own, which is
    // what create_letter_options compares to choose the focus.
    m_state.set_letter(m_choice.caption, m_choice.codec == RandomLetterCodec ? rt::Random::program().uniform(25) : m_choice.codec);
    scene().move_all(kinds::btn_generate, app::layout::current().closed.generate);
    remove_gender_options(scene());
    // This option and any copies stacked on it go too.
    remove_letter_options(scene());
    m_state.set_open_panel(app::Panel::None);
    scene().focus(kinds::btn_letter);
}

void LetterOption::on_describe(rt::Describer& describer) const
{
    describe_option(describer, app::LetterQuestion, m_state.Letter());
}

void create_letter_options(rt::Scene& scene, rt::Point letter, const app::State& state)
{
    int index = 0;
    for (const auto& choice : LetterChoices) {
        scene.create(choice.kind, app::layout::option_place(app::layout::current().letter_options, letter, index++));
        if (choice.caption == state.Letter())
            scene.focus(choice.kind);
    }
}

void place_letter_options(rt::Scene& scene, rt::Point letter)
{
    int index = 0;
    // A row uses up its index even if no element of its kind exists, so the others keep their
    // places.
    for (const auto& choice : LetterChoices)
        scene.move_all(choice.kind, app::layout::option_place(app::layout::current().letter_options, letter, index++));
}

void remove_letter_options(rt::Scene& scene)
{
    for (const auto& choice : LetterChoices)
        scene.remove_all(choice.kind);
}

void register_letter_options(rt::KindRegistry& registry, app::State& state)
{
    for (const auto& choice : LetterChoices)
        registry.add(choice.kind, [&state, &choice] { return std::make_unique<LetterOption>(state, choice); });
}

}
