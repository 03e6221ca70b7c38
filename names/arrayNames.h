#pragma once

#include "runtime/core/element.h"

namespace corvella::names {

// The name store: loads the name lists once per run and, at every scene
// start, draws the slot from which all 52 current suggestions are taken.
class arrayNames final : public rt::Element {
public:
    void on_program_start() override;
    void on_scene_start() override;

    // The slot drawn at this scene start.
    int row_index() const { return m_i; }

private:
    int m_i = 0;
};

}
