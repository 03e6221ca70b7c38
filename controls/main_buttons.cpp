/*
 * Runs the three main buttons with the fixed places of layout.h. Each press moves buttons to one
 * of the three layouts and opens or closes panels; Generate also calls show_or_restart.
 */
#include "main_buttons.h"

#include "gender_panel.h"
#include "layout.h"
#include "letter_panel.h"

#include "app/state.h"
#include "assets/assets.h"
#include "names/generate_cycle.h"
#include "runtime/scene.h"

namespace corvella {

void MainButton::on_create()
{
    set_image(&assets::spr_mainButton);
    set_frame(0);
}

void MainButton::show(Look look)
{
    // Frames come in pairs: 0 and 1 male, 2 and 3 female, 4 and 5 undetermined, the odd one under
    // the pointer. Other text leaves the frame alone.
    int base;
    if (Gender == GenderMale)
        base = 0;
    else if (Gender == GenderFemale)
        base = 2;
    else if (Gender == GenderUndetermined)
        base = 4;
    else
        return;
    set_frame(look == Look::Hover ? base + 1 : base);
}

void MainButton::on_update()
{
    show(is_hovered() ? Look::Hover : Look::Base);
}

void MainButton::on_pointer_enter()
{
    show(Look::Hover);
}

void MainButton::on_pointer_leave()
{
    show(Look::Base);
}

void btn_gender::on_press()
{
    // The letter button goes from y 192 to 288, 96 pixels, which makes room for three options 32
    // apart.
    scene().move_all(btn_letter::kind, layout::GenderPanelLetter);
    scene().move_all(btn_generate::kind, layout::GenderPanelGenerate);
    create_gender_options(scene(), position());
    remove_letter_options(scene());
}

void btn_letter::on_press()
{
    scene().move_all(btn_generate::kind, layout::LetterPanelGenerate);
    // After an open gender panel this takes the button from y 288 back to 192, before position()
    // anchors the options.
    scene().move_all(btn_letter::kind, layout::LetterPanelLetter);
    create_letter_options(scene(), position());
    remove_gender_options(scene());
}

void btn_generate::on_press()
{
    scene().move_all(btn_letter::kind, layout::DefaultLetter);
    scene().move_all(btn_generate::kind, layout::DefaultGenerate);
    show_or_restart(scene());
    remove_gender_options(scene());
    remove_letter_options(scene());
}

}
