#pragma once

#include <string>

namespace rt {

// Shows why the program could not start where the person who started it
// looks. A windowed program on Windows has no console, so there the message
// comes in a message box as well, and this returns once it is closed; on the
// other systems the line on stderr is the place, and this does nothing.
void show_failure_box(const std::string& title, const std::string& message);

}
