#include "sdl_internal.h"

#include "reader_bridge.h"

#include <SDL_syswm.h>

#include <utility>

#if !defined(_WIN32)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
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
    if (!m_reader)
        return;
#if !defined(_WIN32)
    // The display's connection, which the wait watches beside GLib's own.
    m_display = info.info.x11.display;
    m_display_fd = ConnectionNumber(m_display);
#endif
    // The window may have the keyboard already, its event gone before the
    // bridge was there to hear it.
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS)
        m_reader->window_active(true);
}

void SdlBackend::hand_keys_to_reader()
{
#if !defined(_WIN32)
    if (m_reader_hears_keys || !m_reader->on())
        return;
    // Only now: each event of the window system is queued twice from here on.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    m_reader_hears_keys = true;
#endif
}

#if !defined(_WIN32)
namespace {

bool is_escape_press(XEvent& event)
{
    return event.type == KeyPress && XLookupKeysym(&event.xkey, 0) == XK_Escape;
}

}
#endif

bool SdlBackend::escape_waiting()
{
#if !defined(_WIN32)
    SDL_Event queued[64];
    int count = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT);
    for (int i = 0; i < count; ++i) {
        if (queued[i].syswm.msg->subsystem == SDL_SYSWM_X11 && is_escape_press(queued[i].syswm.msg->msg.x11.event))
            return true;
    }
    // What the display has sent that SDL has not read yet, looked at and
    // left in Xlib's queue for SDL.
    if (!m_display)
        return false;
    XEventsQueued(m_display, QueuedAfterReading);
    bool found = false;
    XEvent unused;
    XCheckIfEvent(m_display, &unused,
        [](Display*, XEvent* event, XPointer found) {
            if (is_escape_press(*event))
                *reinterpret_cast<bool*>(found) = true;
            return False;
        },
        reinterpret_cast<XPointer>(&found));
    return found;
#else
    return false;
#endif
}

bool SdlBackend::reader_takes(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        return std::exchange(m_reader_took_press, false);
    case SDL_KEYUP:
        return std::exchange(m_reader_took_release, false);
    case SDL_SYSWMEVENT:
        break;
    default:
        return false;
    }
#if !defined(_WIN32)
    const SDL_SysWMmsg& message = *event.syswm.msg;
    if (message.subsystem != SDL_SYSWM_X11)
        return true;
    XEvent x = message.msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease)
        return true;
    // What the key types, as GDK gives it to ATK: the character of a key
    // that types a printable one, and nothing for the others.
    char typed[8] = {};
    KeySym keysym = NoSymbol;
    int length = XLookupString(&x.xkey, typed, sizeof typed - 1, &keysym, nullptr);
    // Escape ends the program at once, whatever a reader is doing: it is not
    // handed on, nor a key before it that is still waiting, and a key that
    // waits for the reader gives way to an Escape that comes meanwhile.
    if (keysym == XK_Escape || escape_waiting())
        return true;
    ReaderKey key;
    key.pressed = x.type == KeyPress;
    key.state = x.xkey.state;
    key.keysym = static_cast<unsigned>(keysym);
    key.keycode = x.xkey.keycode;
    key.time = static_cast<unsigned>(x.xkey.time);
    if (length == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 && static_cast<unsigned char>(typed[0]) != 0x7f) {
        // Latin-1, as XLookupString gives it, in UTF-8.
        auto c = static_cast<unsigned char>(typed[0]);
        if (c < 0x80) {
            key.text = std::string(1, static_cast<char>(c));
        } else {
            key.text = { static_cast<char>(0xc0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3f)) };
        }
    }
    bool taken = m_reader->key(key, m_display_fd, [this] { return escape_waiting(); });
    (key.pressed ? m_reader_took_press : m_reader_took_release) = taken;
#endif
    return true;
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
