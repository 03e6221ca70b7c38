/*
 * Runs the gender panel from the GenderChoices table. Registration gives each row's kind a
 * factory, and opening the panel creates one element per row. A press stores the row's choice in
 * the shared state, closes the panel and returns the focus to the gender button.
 */
#include "gender_panel.h"

#include "app/layout.h"
#include "app/obj_control.h"
#include "app/state.h"
#include "assets/assets.h"
#include "runtime/core/random.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

namespace corvella::controls {

// The pointer difference is the row's index, 1 for btn_female, so `choice` must be an element of
// GenderChoices itself, not a copy.
GenderOption::GenderOption(app::State& state, const GenderChoice& choice)
    : OptionButton(assets::gender_option_image, choice.caption, choice.key,
          { app::Panel::Gender, kinds::btn_gender, static_cast<int>(&choice - GenderChoices.data()) })
    , m_state(state)
    , m_choice(choice)
{
}

void GenderOption::on_press()
{
    // A row with RandomCodec still stores its own caption and draws only the codec, so reopening
    // the panel focuses that same row.
    m_state.set_gender(m_choice.caption, m_choice.codec == RandomCodec ? rt::Random::program().uniform(1) : m_choice.codec);
    for (const auto& other : GenderChoices) {
        if (other.kind != m_choice.kind)
            scene().remove_all(other.kind);
    }
    scene().move_all(kinds::btn_letter, app::layout::current().closed.letter);
    scene().move_all(kinds::btn_generate, app::layout::current().closed.generate);
    m_state.set_open_panel(app::Panel::None);
    remove_self();
    scene().focus(kinds::btn_gender);
}

void GenderOption::on_describe(rt::Describer& describer) const
{
    describe_option(describer, app::GenderQuestion, m_state.Gender());
}

void create_gender_options(rt::Scene& scene, rt::Point gender, const app::State& state)
{
    int index = 0;
    for (const auto& choice : GenderChoices) {
        scene.create(choice.kind, app::layout::option_place(app::layout::current().gender_options, gender, index++));
        if (choice.caption == state.Gender())
            scene.focus(choice.kind);
    }
}

void place_gender_options(rt::Scene& scene, rt::Point gender)
{
    int index = 0;
    for (const auto& choice : GenderChoices)
        scene.move_all(choice.kind, app::layout::option_place(app::layout::current().gender_options, gender, index++));
}

void remove_gender_options(rt::Scene& scene)
{
    for (const auto& choice : GenderChoices)
        scene.remove_all(choice.kind);
}

void register_gender_options(rt::KindRegistry& registry, app::State& state)
{
    // Capturing `choice` by reference is sound because it refers to the static table, not to a
    // loop copy; `state` must outlive the registry.
    for (const auto& choice : GenderChoices)
        registry.add(choice.kind, [&state, &choice] { return std::make_unique<GenderOption>(state, choice); });
}

}
