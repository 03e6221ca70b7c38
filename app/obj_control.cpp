/*
 * Sets up the main screen at creation, then draws and describes its texts around whatever the
 * scene holds. The questions and captions have no places of their own: both passes ask the scene
 * where the buttons stand at that moment, so the texts follow a button that a panel has moved. The
 * fixed lines come from the arrangement in use. A text or place changed in on_draw needs the same
 * change in on_describe, or the described box no longer matches the drawn line.
 */
#include "obj_control.h"

#include "layout.h"
#include "look.h"
#include "state.h"

#include "assets/assets.h"
#include "assets/text_box.h"
#include "runtime/core/canvas.h"
#include "runtime/core/reader.h"
#include "runtime/core/scene.h"

namespace corvella::app {

namespace {

constexpr std::string_view TitleText = "Corvella";
constexpr std::string_view CreditText = "A Kessomar Application";

}

std::string obj_control::version_line() const
{
    return "Version: " + m_state.Version() + " " + m_state.VersionType();
}

void obj_control::on_create()
{
    // Comes before the elements are created, since the state outlives a scene restart and would
    // otherwise still hold the choices of the scene before.
    m_state.set_starting_values();

    // The closed places agree with the state just set, in which no panel is open.
    const layout::Arrangement& place = layout::current();
    scene().create(m_main_screen.gender_button, place.gender_button);
    scene().create(m_main_screen.letter_button, place.closed.letter);
    scene().create(m_main_screen.generate_button, place.closed.generate);
    scene().create(m_main_screen.name_store, layout::Origin);
}

void obj_control::on_program_start()
{
    m_program_starts = true;
}

void obj_control::on_scene_start()
{
    // The two captions, as the buttons show them top to bottom.
    if (!m_program_starts)
        scene().announce(m_state.Gender() + ", " + m_state.Letter());
    // A new controller also starts with false, so only a scene start that follows on_program_start
    // stays silent.
    m_program_starts = false;
}

void obj_control::on_update()
{
    // A gender text without a look leaves the background as it was.
    if (auto look = m_state.gender_look())
        scene().set_background(look->background);
}

void obj_control::on_draw(rt::Canvas& canvas) const
{
    using assets::font_BabyBumpTwentyFour;
    using assets::font_VerdanaTwelve;
    using rt::Align;

    const layout::Arrangement& place = layout::current();
    canvas.draw_text(TitleText, font_BabyBumpTwentyFour, rt::White, Align::Center, place.title, look::TitleHalo);
    canvas.draw_text(version_line(), font_VerdanaTwelve, rt::White, Align::Left, place.version_line, look::BodyHalo);
    canvas.draw_text(CreditText, font_VerdanaTwelve, rt::White, Align::Right, place.credit_line, look::BodyHalo);

    // A button without a position loses its texts, and the others are still drawn. In Landscape
    // the gender button at (224, 128) puts its question at (226, 92) and its caption at (228,
    // 116).
    auto gender = scene().position_of(m_main_screen.gender_button);
    auto letter = scene().position_of(m_main_screen.letter_button);
    auto generate = scene().position_of(m_main_screen.generate_button);
    if (gender)
        canvas.draw_text(GenderQuestion, font_VerdanaTwelve, rt::White, Align::Left, *gender + layout::QuestionOffset, look::BodyHalo);
    if (letter)
        canvas.draw_text(LetterQuestion, font_VerdanaTwelve, rt::White, Align::Left, *letter + layout::QuestionOffset, look::BodyHalo);
    // The captions lie on the buttons' light fill, where black reads without a halo.
    if (gender)
        canvas.draw_text(m_state.Gender(), font_VerdanaTwelve, rt::Black, Align::Left, *gender + layout::CaptionOffset, rt::NoHalo);
    if (letter)
        canvas.draw_text(m_state.Letter(), font_VerdanaTwelve, rt::Black, Align::Left, *letter + layout::CaptionOffset, rt::NoHalo);
    if (generate)
        canvas.draw_text("Generate A New Name", font_VerdanaTwelve, rt::Black, Align::Left, *generate + layout::CaptionOffset, rt::NoHalo);
}

void obj_control::on_describe(rt::Describer& describer) const
{
    using assets::font_BabyBumpTwentyFour;
    using assets::font_VerdanaTwelve;
    using assets::text_box;
    using rt::Align;

    // Each line in the box it is drawn in.
    const layout::Arrangement& place = layout::current();
    // The captions drawn on the buttons get no entry of their own here.
    describer.text(rt::Role::Heading, std::string(TitleText), text_box(font_BabyBumpTwentyFour, TitleText, Align::Center, place.title));
    if (auto gender = scene().position_of(m_main_screen.gender_button))
        describer.text(rt::Role::Text, std::string(GenderQuestion), text_box(font_VerdanaTwelve, GenderQuestion, Align::Left, *gender + layout::QuestionOffset));
    if (auto letter = scene().position_of(m_main_screen.letter_button))
        describer.text(rt::Role::Text, std::string(LetterQuestion), text_box(font_VerdanaTwelve, LetterQuestion, Align::Left, *letter + layout::QuestionOffset));
    describer.text(rt::Role::Text, version_line(), text_box(font_VerdanaTwelve, version_line(), Align::Left, place.version_line));
    describer.text(rt::Role::Text, std::string(CreditText), text_box(font_VerdanaTwelve, CreditText, Align::Right, place.credit_line));
}

void obj_control::on_escape()
{
    scene().end_program();
}

}
