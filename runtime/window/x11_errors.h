#pragma once

#include <string>

struct SDL_Window;

namespace rt {

// What Xlib does with the X server's errors, set once SDL has opened its
// connection. The late wake-ups that SDL sends its own window are no fault.
void ignore_late_x_wakeups();
// A lost connection ends the program with one line on stderr, which begins
// with `program` and a colon where that is not empty.
void leave_in_one_line_on_lost_display(const std::string& program);
// The same where a request on `window` fails because it is gone; null
// stops watching, before the program destroys its window itself.
void leave_in_one_line_if_destroyed(SDL_Window* window);

}
