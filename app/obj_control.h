#pragma once

#include "app_kinds.h"
#include "state.h"

#include "runtime/core/element.h"

#include <string>
#include <string_view>

namespace corvella::app {

// The questions above the gender and letter buttons, which also name their
// panels' choices for a screen reader.
inline constexpr std::string_view GenderQuestion = "What is the gender of the baby?";
inline constexpr std::string_view LetterQuestion = "Do you have a letter preference?";

// The controller: it gives the application state its starting values and
// creates the main screen's elements at every scene start, keeps the
// background in line with the gender, draws the screen's texts, and ends
// the program on Escape. After a fresh start it announces the choices, which
// have gone back to their first values while the focus stayed on Generate;
// a choice made in a panel is heard on the button the focus returns to.
class obj_control final : public rt::Element {
public:
    obj_control(State& state, const MainScreenKinds& main_screen)
        : m_state(state)
        , m_main_screen(main_screen)
    {
    }

    void on_create() override;
    void on_program_start() override;
    void on_scene_start() override;
    void on_update() override;
    void on_draw(rt::Canvas&) const override;
    void on_escape() override;
    void on_describe(rt::Describer&) const override;

private:
    std::string version_line() const;

    State& m_state;
    MainScreenKinds m_main_screen;
    bool m_program_starts = false;
};

}
