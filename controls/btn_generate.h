#pragma once

#include "main_button.h"

namespace corvella::controls {

// Shows a suggestion, or starts afresh if one is shown.
class btn_generate final : public MainButton {
public:
    using MainButton::MainButton;
    void on_press() override;
    void on_describe(rt::Describer&) const override;
};

}
