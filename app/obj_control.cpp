#include "obj_control.h"

#include "state.h"

#include "assets/assets.h"
#include "runtime/canvas.h"
#include "runtime/random.h"
#include "runtime/scene.h"

namespace corvella {

void obj_control::on_create()
{
    Version = "1.0.0.6";
    VersionType = "Release";
    Gender = GenderMale;
    Letter = LetterNoPreference;
    ColorSkyBlue = { 40, 168, 217 };
    ColorPink = { 255, 145, 174 };
    ColorLightGreen = { 51, 255, 51 };
    GenderCodec = 0;
    LetterCodec = rt::Random::program().uniform(25);

    scene().create("btn_gender", { 224, 128 });
    scene().create("btn_letter", { 224, 192 });
    scene().create("btn_generate", { 224, 256 });
    scene().create("arrayNames", { 0, 0 });
}

void obj_control::on_update()
{
    if (Gender == GenderMale)
        scene().set_background(ColorSkyBlue);
    else if (Gender == GenderFemale)
        scene().set_background(ColorPink);
    else if (Gender == GenderUndetermined)
        scene().set_background(ColorLightGreen);
}

void obj_control::on_draw(rt::Canvas& canvas)
{
    using assets::font_BabyBumpTwentyFour;
    using assets::font_VerdanaTwelve;

    canvas.draw_text("Corvella", font_BabyBumpTwentyFour, rt::White, rt::Align::Center, { W / 2, 16 });
    canvas.draw_text("Version: " + Version + " " + VersionType, font_VerdanaTwelve, rt::White, rt::Align::Left, { 4, H - 20 });
    canvas.draw_text("A Kessomar Application", font_VerdanaTwelve, rt::White, rt::Align::Right, { W - 4, H - 20 });

    auto gender = scene().position_of("btn_gender");
    auto letter = scene().position_of("btn_letter");
    auto generate = scene().position_of("btn_generate");
    if (gender)
        canvas.draw_text("What is the gender of the baby?", font_VerdanaTwelve, rt::White, rt::Align::Left, { gender->x + 2, gender->y - 36 });
    if (letter)
        canvas.draw_text("Do you have a letter preference?", font_VerdanaTwelve, rt::White, rt::Align::Left, { letter->x + 2, letter->y - 36 });
    if (gender)
        canvas.draw_text(Gender, font_VerdanaTwelve, rt::Black, rt::Align::Left, { gender->x + 4, gender->y - 12 });
    if (letter)
        canvas.draw_text(Letter, font_VerdanaTwelve, rt::Black, rt::Align::Left, { letter->x + 4, letter->y - 12 });
    if (generate)
        canvas.draw_text("Generate A New Name", font_VerdanaTwelve, rt::Black, rt::Align::Left, { generate->x + 4, generate->y - 12 });
}

void obj_control::on_escape()
{
    scene().end_program();
}

}
