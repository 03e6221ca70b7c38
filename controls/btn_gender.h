/*
 * A main button whose press replaces the letter panel with the gender panel.
 */
#pragma once

#include "main_button.h"

namespace corvella::controls {

// Opens the gender panel.
class btn_gender final : public MainButton {
public:
    using MainButton::MainButton;
    void on_press() override;
    void on_describe(rt::Describer&) const override;
};

}
