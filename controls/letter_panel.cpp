#include "letter_panel.h"

#include "gender_panel.h"
#include "layout.h"
#include "main_buttons.h"

#include "app/state.h"
#include "assets/assets.h"
#include "runtime/random.h"
#include "runtime/scene.h"

namespace corvella {

namespace {

const rt::ImageAsset& image_of(const LetterChoice& choice)
{
    return choice.codec == RandomLetterCodec ? assets::spr_noPreferenceOption : assets::spr_letterOption;
}

}

LetterOption::LetterOption(const LetterChoice& choice)
    : OptionButton(image_of(choice), choice.caption)
    , m_choice(choice)
{
}

void LetterOption::on_press()
{
    Letter = std::string(m_choice.caption);
    LetterCodec = m_choice.codec == RandomLetterCodec ? rt::Random::program().uniform(25) : m_choice.codec;
    scene().move_all(btn_generate::kind, layout::DefaultGenerate);
    remove_gender_options(scene());
    // This option and any copies stacked on it go too.
    remove_letter_options(scene());
}

void create_letter_options(rt::Scene& scene, rt::Point letter)
{
    for (const auto& choice : LetterChoices) {
        scene.create(choice.kind,
            { letter.x + choice.column * layout::OptionStep, letter.y + 16 + choice.row * layout::OptionStep });
    }
}

void remove_letter_options(rt::Scene& scene)
{
    for (const auto& choice : LetterChoices)
        scene.remove_all(choice.kind);
}

void register_letter_options(rt::KindRegistry& kinds)
{
    for (const auto& choice : LetterChoices)
        kinds.add(choice.kind, [&choice] { return std::make_unique<LetterOption>(choice); });
}

}
