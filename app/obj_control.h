#pragma once

#include "runtime/core/element.h"

#include <string>

namespace corvella::app {

// The controller: it gives the application state its starting values and
// creates the main screen's elements at every scene start, keeps the
// background in line with the gender, announces the choices whenever they
// change, draws the screen's texts, and ends the program on Escape.
class obj_control final : public rt::Element {
public:
    void on_create() override;
    void on_update() override;
    void on_draw(rt::Canvas&) override;
    void on_escape() override;

private:
    // The choices as last announced; empty before the first update, so a
    // scene start announces them.
    std::string m_announced;
};

}
