#pragma once

#include "app/state.h"
#include "runtime/core/element.h"

namespace corvella::controls {

// What the three main buttons share: the image whose frames follow the
// gender choice and the pointer. They have no draw handler; the controller
// writes their captions over them.
class MainButton : public rt::Element {
public:
    explicit MainButton(app::State& state)
        : m_state(state)
    {
    }

    void on_create() override;
    void on_update() override;
    void on_pointer_enter() override;
    void on_pointer_leave() override;

protected:
    app::State& state() { return m_state; }
    const app::State& state() const { return m_state; }

private:
    app::State& m_state;
    enum class Look {
        Base,
        Hover,
    };
    void show(Look);
};

}
