#pragma once

#include <string>

namespace rt {

// What the program asks of the desktop around its window.
class System {
public:
    virtual ~System() = default;

    // Hands the address to the system's web browser and returns at once.
    virtual void open_url(const std::string& url) = 0;
};

// A backend bundles the three faces of one platform.
class Canvas;
class InputSource;

struct Backend {
    Canvas& canvas;
    InputSource& input;
    System& system;
};

}
