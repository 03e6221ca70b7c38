#include "sdl_internal.h"

#include <SDL_syswm.h>

#if defined(_WIN32)
#include "windows_dpi.h"
#else
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#endif

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <vector>

namespace rt {

namespace {

// The scene's own size if `usable` holds it, else the largest size of the
// scene's shape that fits; centred in it.
SDL_Rect fitted(Size scene, SDL_Rect usable)
{
    int width = scene.width;
    int height = scene.height;
    if (width > usable.w || height > usable.h) {
        // Whole multiples of the smallest size of that shape, so that the
        // window keeps it exactly (16 x 9 for 960 x 540).
        int common = std::gcd(scene.width, scene.height);
        int unit_width = scene.width / common;
        int unit_height = scene.height / common;
        int units = std::min(usable.w / unit_width, usable.h / unit_height);
        if (units > 0) {
            width = units * unit_width;
            height = units * unit_height;
        } else {
            double scale = std::min(static_cast<double>(usable.w) / scene.width, static_cast<double>(usable.h) / scene.height);
            width = std::max(1, static_cast<int>(scene.width * scale));
            height = std::max(1, static_cast<int>(scene.height * scale));
        }
    }
    return { usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height };
}

#if !defined(_WIN32)
// A number the environment or the desktop gives, if it is a sensible
// scale: above 0 and finite.
std::optional<double> scale_in(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at == text.data() || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// The X resource Xft.dpi over 96, as the desktop's own toolkits read it:
// from the resources the X server held when the display was opened, which
// Xlib fetched then, so asking costs no round trip.
std::optional<double> xft_scale(Display* display)
{
    const char* resources = XResourceManagerString(display);
    if (!resources)
        return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return std::nullopt;
    char* type = nullptr;
    XrmValue value {};
    std::optional<double> scale;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        if (auto dpi = scale_in(std::string_view(value.addr)))
            scale = *dpi / 96;
    }
    XrmDestroyDatabase(database);
    return scale;
}
#endif

// The scene's size times the scale, in whole steps of the scene's smallest
// size of its shape (16 x 9 for 960 x 540), so that the shape stays exact.
Size scaled(Size scene, double scale)
{
    const int common = std::gcd(scene.width, scene.height);
    if (common == 0)
        return scene;
    const int units = static_cast<int>(std::lround(common * scale));
    return { scene.width / common * units, scene.height / common * units };
}

}

// The frame that the window manager will put round the window, asked for
// before it is shown (_NET_REQUEST_FRAME_EXTENTS) and read from
// _NET_FRAME_EXTENTS; none where no window manager says it answers, or
// where it has not within a moment.
std::optional<FrameBorders> asked_frame_borders(SDL_Window* window)
{
#if defined(_WIN32)
    // Windows knows a window's frame before it is shown, so that the first
    // window is fitted before anyone sees it.
    FrameBorders frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        return std::nullopt;
    return frame;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    const ::Window root = DefaultRootWindow(display);
    // Atoms that no client has made yet mean no window manager uses them;
    // asked for together, in one round trip.
    char supported_name[] = "_NET_SUPPORTED";
    char request_name[] = "_NET_REQUEST_FRAME_EXTENTS";
    char extents_name[] = "_NET_FRAME_EXTENTS";
    char* names[] = { supported_name, request_name, extents_name };
    Atom atoms_of[3] = { None, None, None };
    XInternAtoms(display, names, 3, True, atoms_of);
    const Atom supported = atoms_of[0];
    const Atom request = atoms_of[1];
    const Atom extents = atoms_of[2];
    if (supported == None || request == None || extents == None)
        return std::nullopt;
    auto property = [&](::Window of, Atom name, Atom type, long length) {
        std::vector<long> values;
        Atom actual = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, of, name, 0, length, False, type, &actual, &format, &count, &left, &data) == Success
            && data && actual == type && format == 32) {
            // Xlib hands 32-bit items over as longs.
            const auto* items = reinterpret_cast<const long*>(data);
            values.assign(items, items + count);
        }
        if (data)
            XFree(data);
        return values;
    };
    const std::vector<long> atoms = property(root, supported, XA_ATOM, 4096);
    if (std::find(atoms.begin(), atoms.end(), static_cast<long>(request)) == atoms.end())
        return std::nullopt;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    // The window manager answers within a round trip or two of its own.
    const Uint64 until = SDL_GetTicks64() + 200;
    do {
        const std::vector<long> sides = property(xwindow, extents, XA_CARDINAL, 4);
        if (sides.size() == 4) {
            return FrameBorders { .top = static_cast<int>(sides[2]), .left = static_cast<int>(sides[0]),
                .bottom = static_cast<int>(sides[3]), .right = static_cast<int>(sides[1]) };
        }
        SDL_Delay(1);
    } while (SDL_GetTicks64() < until);
    return std::nullopt;
#endif
}

// The scale the desktop asks its programs to draw at, where SDL does not
// apply it already. On Windows: the DPI of the window's monitor. On X11: GDK_SCALE or QT_SCALE_FACTOR where set (a
// desktop that sets both sets them alike), else Xft.dpi over 96. A Wayland
// compositor's output scale reaches the window through SDL itself, whose
// sizes there are in points of that scale.
double desktop_scale(SDL_Window* window)
{
#if defined(_WIN32)
    // The program is aware of each monitor's DPI (its manifest says so):
    // Windows leaves the scaling to it.
    return std::clamp(monitor_scale(window), 1.0, 16.0);
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 1;
    std::optional<double> scale;
    for (const char* variable : { "GDK_SCALE", "QT_SCALE_FACTOR" }) {
        const char* value = SDL_getenv(variable);
        if (!scale && value)
            scale = scale_in(value);
    }
    if (!scale)
        scale = xft_scale(info.info.x11.display);
    // Never smaller than the scene's own size, whose smallest text would be
    // too small to read, and never beyond any screen.
    return std::clamp(scale.value_or(1.0), 1.0, 16.0);
#endif
}


SDL_Rect first_window(Size scene)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return { SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scene.width, scene.height };
    return fitted(scene, usable);
}

void SdlBackend::follow_desktop_scale()
{
#if defined(_WIN32)
    keep_size_on_screen(m_window);
#endif
    m_first_size = scaled(m_options.scene_size, desktop_scale(m_window));
    if (m_first_size == m_options.scene_size)
        return;
    const SDL_Rect place = first_window(m_first_size);
    SDL_SetWindowSize(m_window, place.w, place.h);
    SDL_SetWindowPosition(m_window, place.x, place.y);
}

void SdlBackend::fit_with_frame(const FrameBorders& frame)
{
    if (frame.top + frame.left + frame.bottom + frame.right <= 0)
        return;
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width + frame.left + frame.right <= usable.w && height + frame.top + frame.bottom <= usable.h)
        return;
    const SDL_Rect inside { usable.x + frame.left, usable.y + frame.top, usable.w - frame.left - frame.right,
        usable.h - frame.top - frame.bottom };
    if (inside.w <= 0 || inside.h <= 0)
        return;
    const SDL_Rect place = fitted(m_first_size, inside);
    SDL_SetWindowSize(m_window, place.w, place.h);
    // The window manager puts the frame's corner where the window asks to
    // stand (ICCCM's default gravity), the window inside the frame.
    SDL_SetWindowPosition(m_window, place.x - frame.left, place.y - frame.top);
}

}
