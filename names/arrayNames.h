#pragma once

#include "runtime/element.h"

namespace corvella {

// The name store: loads the name lists once per run and, at every scene
// start, draws the slot from which all 52 current suggestions are taken.
class arrayNames final : public rt::Element {
public:
    static constexpr std::string_view kind = "arrayNames";

    void on_program_start() override;
    void on_scene_start() override;

    // The slot drawn at this scene start.
    int row_index() const { return i; }

private:
    int i = 0;
};

}
