#pragma once

#include "runtime/core/element.h"

namespace corvella::controls {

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

}
