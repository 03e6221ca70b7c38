#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;

namespace rt {

// Puts the window's pixels on an X screen that SDL can open a window on but
// draw into neither directly nor through a renderer: 8-bit screens. Two
// kinds of visual are served: TrueColor, whose pixels carry a few bits of
// each channel (3-3-2), and PseudoColor, whose pixels are entries of a
// colour map. The frame is drawn into a surface in memory, as on every
// screen, and the rectangles that changed are turned into the screen's
// pixels and sent with XPutImage. The colours are the nearest of those the
// screen can show: a cube of up to 6 x 6 x 6 in the screen's colour map, or
// the visual's own bits. A window in a DirectColor visual, which SDL opens
// on some 8-bit screens, is not served; it is made again in the screen's own
// visual first (screen_visual).
class X11Presenter {
public:
    // Null where the window is not on X11 or the screen's visual is none of
    // those above.
    static std::unique_ptr<X11Presenter> open(SDL_Window*);
    // The id of the screen's own visual where the window has another (SDL
    // opens 8-bit windows in a DirectColor visual, whose colour map only a
    // window manager would install); empty where it has that one.
    static std::string screen_visual(SDL_Window*);
    virtual ~X11Presenter() = default;

    // The surface to draw into, of the window's size in pixels, made again
    // when that changes (nullptr if it cannot be made).
    virtual SDL_Surface* surface(int width, int height) = 0;
    virtual void present(const std::vector<SDL_Rect>&) = 0;
    // What the screen is, for a line on stderr.
    virtual const char* describe() const = 0;
};

}
