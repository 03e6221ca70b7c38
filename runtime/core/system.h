#pragma once

#include "reader.h"

#include <string>
#include <string_view>

namespace rt {

// What the program asks of the desktop around its window.
class System {
public:
    virtual ~System() = default;

    // Hands the address to the system's web browser and returns at once.
    virtual void open_url(const std::string& url) = 0;
    // Says a line to whoever follows the screen with a screen reader, as
    // the page's live region does; a backend without one ignores it.
    virtual void announce(std::string_view line) = 0;
    // Puts the text on the system's clipboard and, once it is there, says
    // `copied` as announce() does; says `not_copied` instead where the
    // system refuses. A backend without a clipboard does neither.
    virtual void copy_text(const std::string& text, std::string_view copied, std::string_view not_copied)
    {
        (void)text;
        (void)copied;
        (void)not_copied;
    }
    // Whether the scene should describe itself after each frame, for a
    // screen reader that follows it; describe() then gets the description.
    virtual bool wants_description() { return false; }
    virtual void describe(const std::vector<ReaderNode>&) { }
};

// A backend bundles the four faces of one platform.
class Canvas;
class InputSource;
class Screen;

struct Backend {
    Canvas& canvas;
    InputSource& input;
    System& system;
    Screen& screen;
};

}
