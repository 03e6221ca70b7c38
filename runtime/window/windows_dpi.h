#pragma once

struct SDL_Window;

namespace rt {

// The scale of the monitor a window is on, as Windows gives it: its DPI
// over 96.
double monitor_scale(SDL_Window*);

// Makes the window keep its size on the screen when the scale of its
// monitor changes (it moves to another, or the setting changes): it takes
// the rectangle Windows suggests, its client area scaled with the DPI. SDL
// on its own keeps the size in pixels, which a scale of 150 % shows at two
// thirds of the size.
void keep_size_on_screen(SDL_Window*);

}
