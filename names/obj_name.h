#pragma once

#include "runtime/element.h"

namespace corvella::names {

// The suggestion: "What about <name>?" under the Generate button, read anew
// from the grid in every frame so that it follows the current choices.
class obj_name final : public rt::Element {
public:
    void on_draw(rt::Canvas&) override;
};

}
