/*
 * A main button whose press replaces the gender panel with the letter panel.
 */
#pragma once

#include "main_button.h"

namespace corvella::controls {

// Opens the letter panel.
class btn_letter final : public MainButton {
public:
    using MainButton::MainButton;
    void on_press() override;
    void on_describe(rt::Describer&) const override;
};

}
