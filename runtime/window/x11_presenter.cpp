/*
 * Copies changed rectangles of a 32-bit surface in memory to an X11 window, turning each pixel
 * into the form the window's visual wants. open() looks up the visual and its bits per pixel, and
 * gives a presenter for a TrueColor visual, or for a PseudoColor one once a colour cube is
 * allocated. A frame is drawn into the surface that surface() returns, and present() reads that
 * same surface, so surface() has to come first. The display and window are borrowed from SDL, and
 * the presenter must be destroyed while both still exist.
 */
#include "x11_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(_WIN32)

namespace rt {

// Null is the declared answer for a window that is not on X11, so callers need no check for the
// platform.
std::unique_ptr<X11Presenter> X11Presenter::open(SDL_Window*)
{
    return nullptr;
}

std::string X11Presenter::screen_visual(SDL_Window*)
{
    return {};
}

}

#else

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace rt {

namespace {

// A channel's place in a TrueColor pixel.
struct Channel {
    int shift = 0;
    int bits = 0;
    // Counts the clear bits below the channel, then the set bits in it: 0xf800 gives shift 11 and
    // bits 5. A zero mask must return early, since the first loop would never meet a set bit.
    explicit Channel(unsigned long mask)
    {
        if (!mask)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
    }
    // Keeps the top bits of an 8-bit value and moves them into place. With mask 0xe0 (shift 5,
    // bits 3), 200 becomes 200 >> 5 = 6, then 6 << 5 = 192.
    unsigned long place(unsigned value) const { return static_cast<unsigned long>(value >> (8 - std::min(bits, 8))) << shift; }
};

class Presenter final : public X11Presenter {
public:
    Presenter(Display* display, ::Window window, const XVisualInfo& visual, int bits_per_pixel)
        : m_display(display)
        , m_window(window)
        , m_visual(visual)
        , m_bits_per_pixel(bits_per_pixel)
        , m_red(visual.red_mask)
        , m_green(visual.green_mask)
        , m_blue(visual.blue_mask)
    {
        m_gc = XCreateGC(display, window, 0, nullptr);
    }

    ~Presenter() override
    {
        if (m_surface)
            SDL_FreeSurface(m_surface);
        if (m_gc)
            XFreeGC(m_display, m_gc);
        if (!m_allocated.empty())
            XFreeColors(m_display, m_colormap, m_allocated.data(), static_cast<int>(m_allocated.size()), 0);
    }

    // A colour cube in the window's colour map, for a visual whose pixels
    // are entries of one; false if the map has not room enough.
    bool allocate_cube()
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, m_window, &attributes))
            return false;
        // SDL gives the window a colour map of its own, which only a window
        // manager would install; in the screen's visual the screen's own
        // map serves, and is the one shown.
        m_colormap = attributes.colormap;
        if (attributes.visual == DefaultVisualOfScreen(attributes.screen)) {
            m_colormap = DefaultColormapOfScreen(attributes.screen);
            XSetWindowColormap(m_display, m_window, m_colormap);
        }
        // As many levels of each channel as the map has room for.
        for (int levels = 6; levels >= 3; --levels) {
            // Six levels need 216 entries, five 125, four 64 and three 27. Other programs may hold
            // entries of a shared map, so a smaller cube can succeed where a larger one failed.
            if (allocate_cube(levels))
                return true;
        }
        return false;
    }

    // All or nothing: when one colour is refused, those already taken are given back and the list
    // is emptied, so the next smaller try starts afresh and the destructor frees nothing twice.
    // m_mapped is set only after the last colour.
    bool allocate_cube(int levels)
    {
        for (int r = 0; r < levels; ++r) {
            for (int g = 0; g < levels; ++g) {
                for (int b = 0; b < levels; ++b) {
                    XColor colour {};
                    // Spreads the levels evenly over X's 16-bit range, both ends included: with
                    // six levels, r = 2 gives 2 * 65535 / 5 = 26214.
                    colour.red = static_cast<unsigned short>(r * 0xffff / (levels - 1));
                    colour.green = static_cast<unsigned short>(g * 0xffff / (levels - 1));
                    colour.blue = static_cast<unsigned short>(b * 0xffff / (levels - 1));
                    colour.flags = DoRed | DoGreen | DoBlue;
                    if (!XAllocColor(m_display, m_colormap, &colour)) {
                        XFreeColors(m_display, m_colormap, m_allocated.data(), static_cast<int>(m_allocated.size()), 0);
                        m_allocated.clear();
                        return false;
                    }
                    m_allocated.push_back(colour.pixel);
                    // The server picks the entry, so the cube is a table from levels to entries.
                    // screen_pixel() must compute the same index; with six levels the last one is
                    // (5 * 6 + 5) * 6 + 5 = 215.
                    m_cube[static_cast<std::size_t>((r * levels + g) * levels + b)] = colour.pixel;
                }
            }
        }
        m_levels = levels;
        m_mapped = true;
        return true;
    }

    // The presenter keeps ownership, and a call with another size frees the surface handed out
    // before, so callers must not hold on to the old pointer.
    SDL_Surface* surface(int width, int height) override
    {
        if (m_surface && m_surface->w == width && m_surface->h == height)
            return m_surface;
        if (m_surface)
            SDL_FreeSurface(m_surface);
        // The format fixes red at bits 16 to 23, green at 8 to 15 and blue at 0 to 7, which
        // screen_pixel() relies on.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGB888);
        return m_surface;
    }

    void present(const std::vector<SDL_Rect>& rects) override
    {
        if (!m_surface)
            return;
        const int bytes = m_bits_per_pixel / 8;
        for (const SDL_Rect& rect : rects) {
            // Clips to the surface, so no pixel is read outside it: x = -3 with w = 10 becomes the
            // columns 0 to 6. What is left empty is skipped.
            const int x0 = std::max(0, rect.x);
            const int y0 = std::max(0, rect.y);
            const int x1 = std::min(m_surface->w, rect.x + rect.w);
            const int y1 = std::min(m_surface->h, rect.y + rect.h);
            if (x1 <= x0 || y1 <= y0)
                continue;
            const int width = x1 - x0;
            const int height = y1 - y0;
            // Rows are padded to whole 32-bit units, as the pad of 32 given to XCreateImage says:
            // 5 pixels of 2 bytes are 10 bytes, rounded up to 12.
            const int stride = (width * bytes + 3) / 4 * 4;
            m_buffer.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
            for (int y = 0; y < height; ++y) {
                // The pitch is in bytes, so the row is found before the cast and x0 is added after
                // it, in pixels.
                const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(m_surface->pixels) + (y0 + y) * m_surface->pitch) + x0;
                unsigned char* to = &m_buffer[static_cast<std::size_t>(y) * static_cast<std::size_t>(stride)];
                for (int x = 0; x < width; ++x) {
                    const unsigned long pixel = screen_pixel(from[x]);
                    // In the server's byte order, which XPutImage is told.
                    for (int k = 0; k < bytes; ++k)
                        to[x * bytes + k] = static_cast<unsigned char>(pixel >> (8 * k));
                }
            }
            XImage* image = XCreateImage(m_display, m_visual.visual, static_cast<unsigned>(m_visual.depth), ZPixmap, 0,
                reinterpret_cast<char*>(m_buffer.data()), static_cast<unsigned>(width), static_cast<unsigned>(height), 32, stride);
            if (!image)
                continue;
            image->byte_order = LSBFirst;
            XPutImage(m_display, m_window, m_gc, image, 0, 0, x0, y0, static_cast<unsigned>(width), static_cast<unsigned>(height));
            // The buffer is ours, not the image's.
            image->data = nullptr;
            XDestroyImage(image);
        }
        // Xlib only queues the requests; one flush after the last rectangle sends them together.
        XFlush(m_display);
    }

    const char* describe() const override
    {
        return m_mapped ? "a colour map" : "the visual's own bits";
    }

private:
    unsigned long screen_pixel(std::uint32_t rgb) const
    {
        const unsigned r = (rgb >> 16) & 255;
        const unsigned g = (rgb >> 8) & 255;
        const unsigned b = rgb & 255;
        if (m_mapped) {
            const unsigned top = static_cast<unsigned>(m_levels - 1);
            // Rounds to the nearest level. With six levels, 127 gives (635 + 127) / 255 = 2 and
            // 128 gives (640 + 127) / 255 = 3.
            auto level = [&](unsigned c) { return static_cast<int>((c * top + 127) / 255); };
            return m_cube[static_cast<std::size_t>((level(r) * m_levels + level(g)) * m_levels + level(b))];
        }
        return m_red.place(r) | m_green.place(g) | m_blue.place(b);
    }

    Display* m_display;
    ::Window m_window;
    XVisualInfo m_visual;
    int m_bits_per_pixel;
    Channel m_red;
    Channel m_green;
    Channel m_blue;
    GC m_gc = nullptr;
    Colormap m_colormap = 0;
    bool m_mapped = false;
    int m_levels = 0;
    std::array<unsigned long, 216> m_cube {};
    std::vector<unsigned long> m_allocated;
    SDL_Surface* m_surface = nullptr;
    std::vector<unsigned char> m_buffer;
};

}

std::unique_ptr<X11Presenter> X11Presenter::open(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the rest, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes))
        return nullptr;
    XVisualInfo wanted {};
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (!found || count < 1)
        return nullptr;
    const XVisualInfo visual = found[0];
    XFree(found);
    // Depth and storage differ: a pixel of depth 24 commonly takes 32 bits. Zero stays if no
    // format matches, and is refused below.
    int bits_per_pixel = 0;
    int formats = 0;
    if (XPixmapFormatValues* values = XListPixmapFormats(display, &formats)) {
        for (int i = 0; i < formats; ++i) {
            if (values[i].depth == visual.depth)
                bits_per_pixel = values[i].bits_per_pixel;
        }
        XFree(values);
    }
    // present() writes whole bytes per pixel, and packed 24-bit pixels are not taken on.
    if (bits_per_pixel != 8 && bits_per_pixel != 16 && bits_per_pixel != 32)
        return nullptr;
    auto presenter = std::make_unique<Presenter>(display, xwindow, visual, bits_per_pixel);
    if (visual.c_class == TrueColor)
        return presenter;
    // 216 is the size of the largest cube. A map that large may still be partly taken, which is
    // why allocate_cube() can fail; the presenter is then destroyed here and frees its graphics
    // context.
    if (visual.c_class == PseudoColor && visual.colormap_size >= 216 && presenter->allocate_cube())
        return presenter;
    return nullptr;
}

std::string X11Presenter::screen_visual(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes))
        return {};
    Visual* screen = DefaultVisualOfScreen(attributes.screen);
    if (attributes.visual == screen)
        return {};
    // The id is written in decimal.
    return std::to_string(XVisualIDFromVisual(screen));
}

}

#endif
