#include "gender_panel.h"

#include "layout.h"
#include "main_buttons.h"

#include "app/state.h"
#include "assets/assets.h"
#include "runtime/random.h"
#include "runtime/scene.h"

namespace corvella {

GenderOption::GenderOption(const GenderChoice& choice)
    : OptionButton(assets::spr_genderOption, choice.caption)
    , m_choice(choice)
{
}

void GenderOption::on_press()
{
    Gender = std::string(m_choice.caption);
    GenderCodec = m_choice.codec == RandomCodec ? rt::Random::program().uniform(1) : m_choice.codec;
    for (const auto& other : GenderChoices) {
        if (other.kind != m_choice.kind)
            scene().remove_all(other.kind);
    }
    scene().move_all(btn_letter::kind, layout::DefaultLetter);
    scene().move_all(btn_generate::kind, layout::DefaultGenerate);
    remove_self();
}

void create_gender_options(rt::Scene& scene, rt::Point gender)
{
    int y = gender.y + 16;
    for (const auto& choice : GenderChoices) {
        scene.create(choice.kind, { gender.x, y });
        y += layout::OptionStep;
    }
}

void remove_gender_options(rt::Scene& scene)
{
    for (const auto& choice : GenderChoices)
        scene.remove_all(choice.kind);
}

void register_gender_options(rt::KindRegistry& kinds)
{
    for (const auto& choice : GenderChoices)
        kinds.add(choice.kind, [&choice] { return std::make_unique<GenderOption>(choice); });
}

}
