#pragma once

#include "app/look.h"
#include "app/state.h"
#include "runtime/core/element.h"
#include "runtime/core/kind.h"

#include <string>

namespace corvella::names {

// The suggestion: "What about <name>?" under the Generate button, read anew
// from the grid in every frame so that it follows the current choices, and
// announced whenever it reads differently. The box its line is drawn in takes the
// keyboard focus, right after Generate, so that the line can be read again.
// A copy (Ctrl+C) takes the name shown, and says so.
class obj_name final : public rt::Element {
public:
    obj_name(const app::State& state, rt::Kind generate_button)
        : m_state(state)
        , m_generate_button(generate_button)
    {
        set_focusable(rt::Focusable::Yes);
        set_focus_ring_outset(app::look::TextRingOutset);
    }

    void on_update() override;
    void on_copy() override;
    void on_draw(rt::Canvas&) const override;
    void on_describe(rt::Describer&) const override;
    rt::Rect hit_area() const override;

private:
    std::string suggestion_line() const;

    const app::State& m_state;
    rt::Kind m_generate_button;
    // The line as last announced; empty until the first update.
    std::string m_announced;
};

}
