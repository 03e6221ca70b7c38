#pragma once

#include "runtime/element.h"

namespace corvella {

// What the three main buttons share: the image whose frames follow the
// gender choice and the pointer. They have no draw handler; the controller
// writes their captions over them.
class MainButton : public rt::Element {
public:
    void on_create() override;
    void on_update() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;

private:
    enum class Look {
        Base,
        Hover,
    };
    void show(Look);
};

// Opens the gender panel.
class btn_gender final : public MainButton {
public:
    static constexpr std::string_view kind = "btn_gender";
    void on_press() override;
};

// Opens the letter panel.
class btn_letter final : public MainButton {
public:
    static constexpr std::string_view kind = "btn_letter";
    void on_press() override;
};

// Shows a suggestion, or starts afresh if one is shown.
class btn_generate final : public MainButton {
public:
    static constexpr std::string_view kind = "btn_generate";
    void on_press() override;
};

}
