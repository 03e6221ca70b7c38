#include "sdl_internal.h"

#include "reader_bridge.h"

namespace rt {

bool loses_pixels(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return true;
    default:
        return false;
    }
}

Point SdlBackend::to_scene(int x, int y) const
{
    // Events come in window points, the view is in pixels; they differ
    // only on a high-density display.
    int points_width = 0;
    int points_height = 0;
    int pixels_width = 0;
    int pixels_height = 0;
    SDL_GetWindowSize(m_window, &points_width, &points_height);
    SDL_GetWindowSizeInPixels(m_window, &pixels_width, &pixels_height);
    double px = points_width > 0 ? x * static_cast<double>(pixels_width) / points_width : x;
    double py = points_height > 0 ? y * static_cast<double>(pixels_height) / points_height : y;
    return View(m_scene_size, { pixels_width, pixels_height }).to_scene(px, py);
}

std::optional<InputEvent> SdlBackend::translate(const SDL_Event& event) const
{
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
        return InputEvent { Type::Quit };
    case SDL_MOUSEMOTION:
        return InputEvent { Type::PointerMove, to_scene(event.motion.x, event.motion.y) };
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            return InputEvent { Type::PointerMove, to_scene(event.button.x, event.button.y) };
        // SDL makes the first finger on a touch screen the left button; it
        // presses as it lifts (Scene).
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return InputEvent { Type::TouchDown, to_scene(event.button.x, event.button.y) };
        return InputEvent { Type::Press, to_scene(event.button.x, event.button.y) };
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which == SDL_TOUCH_MOUSEID)
            return InputEvent { Type::TouchUp, to_scene(event.button.x, event.button.y) };
        return std::nullopt;
    case SDL_KEYDOWN:
        return translate_key(event.key);
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            return InputEvent { Type::PointerLeave };
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            return InputEvent { Type::Resize };
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || loses_pixels(event))
            return InputEvent { Type::Redraw };
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<InputEvent> SdlBackend::take(const SDL_Event& event)
{
    if (m_reader && reader_takes(event))
        return std::nullopt;
    // A second finger makes the first one's touch a gesture, no press.
    if (event.type == SDL_FINGERDOWN && ++m_fingers == 2)
        return InputEvent { InputEvent::Type::TouchCancel };
    if (event.type == SDL_FINGERUP && m_fingers > 0)
        --m_fingers;
    if (loses_pixels(event))
        m_shown.forget();
    if (m_reader && event.type == SDL_WINDOWEVENT
        && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
        m_reader->window_active(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    return translate(event);
}

std::optional<InputEvent> SdlBackend::poll()
{
    // Nothing in the queue can change the first frame: what the window
    // reports about being mapped and exposed, or a pointer already over it,
    // is read in the next pass. Reading events takes round trips to the X
    // server that would delay the first frame by most of a millisecond.
    if (!m_shown_first_frame)
        return std::nullopt;
    if (m_reader) {
        if (auto asked = m_reader->take())
            return asked;
        hand_keys_to_reader();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto taken = take(event))
            return taken;
    }
    return std::nullopt;
}

std::optional<InputEvent> SdlBackend::wait()
{
    // Watching for a reader begins the first time the program is idle, on
    // no frame's way to the screen.
    if (!m_watched_for_reader) {
        m_watched_for_reader = true;
        watch_for_reader();
    }
    SDL_Event event;
    if (m_reader) {
        // GLib's main context is run here, by hand, beside the display's
        // events: with SDL_WaitEvent alone a reader's calls would go
        // unanswered, and a GLib source on the display's connection would
        // be ready all the time SDL left events in Xlib's queue, spinning.
        for (;;) {
            if (auto asked = m_reader->take())
                return asked;
            hand_keys_to_reader();
            while (SDL_PollEvent(&event)) {
                if (auto taken = take(event))
                    return taken;
            }
            m_reader->wait(m_display_fd);
        }
    }
    while (SDL_WaitEvent(&event)) {
        if (auto taken = take(event))
            return taken;
    }
    return std::nullopt;
}

bool SdlBackend::pending()
{
    if (!m_shown_first_frame)
        return false;
    SDL_PumpEvents();
    SDL_Event events[16];
    int count = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        if (translate(events[i]))
            return true;
    }
    // A queue this full is a burst, whatever its first events are; the pass
    // that works it off draws.
    return count == 16;
}

bool SdlBackend::quit_pending()
{
    if (!m_shown_first_frame)
        return false;
    // Pumping turns a SIGTERM that has come, or the window being closed,
    // into an SDL_QUIT at the end of the queue.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT);
}

}
