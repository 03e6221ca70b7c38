#include "obj_control.h"

#include "kind_names.h"
#include "layout.h"
#include "look.h"
#include "state.h"
#include "app/version.h"

#include "assets/assets.h"
#include "runtime/core/canvas.h"
#include "runtime/core/random.h"
#include "runtime/core/scene.h"

namespace corvella::app {

void obj_control::on_create()
{
    Version = std::string(ProgramVersion);
    VersionType = "Release";
    Gender = GenderMale;
    Letter = LetterNoPreference;
    ColorSkyBlue = { 40, 168, 217 };
    ColorPink = { 255, 145, 174 };
    ColorLightGreen = { 51, 255, 51 };
    GenderCodec = 0;
    LetterCodec = rt::Random::program().uniform(25);

    scene().create(kinds::btn_gender, layout::GenderButton);
    scene().create(kinds::btn_letter, layout::Default.letter);
    scene().create(kinds::btn_generate, layout::Default.generate);
    scene().create(kinds::arrayNames, layout::Origin);
}

void obj_control::on_update()
{
    if (const GenderLook* look = current_gender_look())
        scene().set_background(look->background);
    // The two captions, as the buttons show them top to bottom.
    std::string choices = Gender + ", " + Letter;
    if (choices != m_announced) {
        m_announced = std::move(choices);
        scene().announce(m_announced);
    }
}

void obj_control::on_draw(rt::Canvas& canvas)
{
    using assets::font_BabyBumpTwentyFour;
    using assets::font_VerdanaTwelve;
    using rt::Align;

    canvas.draw_text("Corvella", font_BabyBumpTwentyFour, rt::White, Align::Center, layout::Title, look::TitleHalo);
    canvas.draw_text("Version: " + Version + " " + VersionType, font_VerdanaTwelve, rt::White, Align::Left, layout::VersionLine, look::BodyHalo);
    canvas.draw_text("A Kessomar Application", font_VerdanaTwelve, rt::White, Align::Right, layout::CreditLine, look::BodyHalo);

    auto gender = scene().position_of(kinds::btn_gender);
    auto letter = scene().position_of(kinds::btn_letter);
    auto generate = scene().position_of(kinds::btn_generate);
    if (gender)
        canvas.draw_text("What is the gender of the baby?", font_VerdanaTwelve, rt::White, Align::Left, *gender + layout::QuestionOffset, look::BodyHalo);
    if (letter)
        canvas.draw_text("Do you have a letter preference?", font_VerdanaTwelve, rt::White, Align::Left, *letter + layout::QuestionOffset, look::BodyHalo);
    if (gender)
        canvas.draw_text(Gender, font_VerdanaTwelve, rt::Black, Align::Left, *gender + layout::CaptionOffset, rt::NoHalo);
    if (letter)
        canvas.draw_text(Letter, font_VerdanaTwelve, rt::Black, Align::Left, *letter + layout::CaptionOffset, rt::NoHalo);
    if (generate)
        canvas.draw_text("Generate A New Name", font_VerdanaTwelve, rt::Black, Align::Left, *generate + layout::CaptionOffset, rt::NoHalo);
}

void obj_control::on_escape()
{
    scene().end_program();
}

}
