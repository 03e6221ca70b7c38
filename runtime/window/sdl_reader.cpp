#include "sdl_internal.h"

#include "reader_bridge.h"

#include <SDL_syswm.h>

#if !defined(_WIN32)
#include <X11/Xlib.h>
#endif

namespace rt {

void SdlBackend::watch_for_reader()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
#if defined(_WIN32)
    // Readers ask the window itself for what it holds.
    constexpr SDL_SYSWM_TYPE system = SDL_SYSWM_WINDOWS;
#else
    constexpr SDL_SYSWM_TYPE system = SDL_SYSWM_X11;
#endif
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != system)
        return;
    m_reader = ReaderBridge::watch({
        .name = m_options.title,
        .title = m_options.title,
        .to_screen = [this](Rect scene) { return on_screen(scene); },
        .to_window = [this](Rect scene) { return in_window(scene); },
#if defined(_WIN32)
        .window = info.info.win.window,
#endif
    });
#if !defined(_WIN32)
    // The display's connection, which the wait watches beside GLib's own.
    if (m_reader)
        m_display_fd = ConnectionNumber(info.info.x11.display);
#endif
}

Rect SdlBackend::in_window(Rect scene) const
{
    // The view is in pixels, a reader counts in points; they differ only on
    // a high-density display.
    int points = 0;
    int pixels = 0;
    int unused = 0;
    SDL_GetWindowSize(m_window, &points, &unused);
    SDL_GetWindowSizeInPixels(m_window, &pixels, &unused);
    const double per_point = points > 0 && pixels > 0 ? static_cast<double>(pixels) / points : 1.0;
    const Size window = m_view.surface();
    const Rect placed = scene.empty() && scene.x == 0 && scene.y == 0 ? Rect { 0, 0, window.width, window.height } : m_view.rect(scene);
    auto in_points = [&](int pixels) { return View::whole(pixels / per_point); };
    return { in_points(placed.x), in_points(placed.y), in_points(placed.width), in_points(placed.height) };
}

Rect SdlBackend::on_screen(Rect scene) const
{
    Rect placed = in_window(scene);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    return { placed.x + x, placed.y + y, placed.width, placed.height };
}

bool SdlBackend::wants_description()
{
    return m_reader && m_reader->on();
}

void SdlBackend::describe(const std::vector<ReaderNode>& nodes)
{
    m_reader->describe(nodes);
}

void SdlBackend::announce(std::string_view line)
{
    if (m_reader)
        m_reader->announce(line);
}

}
