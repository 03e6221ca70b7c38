#pragma once

#include "geometry.h"

#include <optional>

namespace rt {

struct InputEvent {
    enum class Type {
        PointerMove,  // the pointer is now at `at`
        PointerLeave, // the pointer has left the window
        Press,        // the left button went down at `at`
        Escape,       // the Escape key went down
        Redraw,       // the window was exposed, resized, shown again
        Quit,         // the window was closed
    };
    Type type;
    Point at {};
};

// Where the frame loop gets its events from.
class InputSource {
public:
    virtual ~InputSource() = default;

    // The next pending event, if any, without waiting.
    virtual std::optional<InputEvent> poll() = 0;
    // The next event, waiting for it if none is pending. An empty result
    // means that no event can come any more.
    virtual std::optional<InputEvent> wait() = 0;
};

}
