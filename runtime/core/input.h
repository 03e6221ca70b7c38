#pragma once

#include "geometry.h"
#include "reader.h"

#include <deque>
#include <optional>

namespace rt {

// The keys that the scene acts on through the keyboard focus, besides
// Escape, which has its own handler.
enum class Key {
    Tab,     // the next element in reading order
    BackTab, // Shift+Tab: the previous one
    Up,
    Down,
    Left,
    Right,
    Press,  // Enter, keypad Enter and Space: press the focused element
    Letter, // A to Z, whatever Shift or Caps Lock say; see KeyPress::letter
    // Not keys but the keyboard itself, where the window shares it with
    // other things (the web page, whose canvas is one stop of the browser's
    // Tab order): it comes to the scene from outside by Tab, onto the first
    // stop, or by Shift+Tab, onto the last; or it has gone elsewhere.
    FocusInFirst,
    FocusInLast,
    FocusOut,
};

struct KeyPress {
    Key key = Key::Tab;
    // 'A' to 'Z' for Key::Letter, else 0.
    char letter = 0;
    friend bool operator==(KeyPress, KeyPress) = default;
};

struct InputEvent {
    enum class Type {
        PointerMove,  // the pointer is now at `at`
        PointerLeave, // the pointer has left the window
        Press,        // the left button went down at `at`
        // A finger (or a pen) on a touch screen presses when it lifts, not
        // when it lands (Scene says which elements that press reaches).
        TouchDown,   // it went down at `at`, where the pointer now is
        TouchUp,     // it lifted at `at`
        TouchCancel, // it ends in no press: a second finger came, or the
                     // system took the touch for a scroll or a zoom
        Escape,       // the Escape key went down
        Key,          // `key` went down
        Redraw,       // the window was exposed, shown again
        Resize,       // the window has a new size (FrameLoop::on_resize)
        Reader,       // a screen reader asks for `reader`
        Copy,         // the user asks for a copy of what the scene shows
        Quit,         // the window was closed, or the user asked to close it
    };
    Type type;
    Point at {};
    KeyPress key {};
    ReaderRequest reader {};
};

// Where the frame loop gets its events from.
class InputSource {
public:
    virtual ~InputSource() = default;

    // The next pending event, if any, without waiting.
    virtual std::optional<InputEvent> poll() = 0;
    // The next event, waiting for it if none is pending. An empty result
    // means that no event can come any more.
    virtual std::optional<InputEvent> wait() = 0;
    // Whether an event is already waiting, so that a frame drawn now would
    // be replaced by the next one before anyone could see it.
    virtual bool pending() = 0;
    // Whether a Quit is waiting anywhere in the queue, behind other events.
    virtual bool quit_pending() = 0;
};

// The first of the events a backend keeps queued, taken off the queue.
inline std::optional<InputEvent> take_first(std::deque<InputEvent>& events)
{
    if (events.empty())
        return std::nullopt;
    InputEvent event = events.front();
    events.pop_front();
    return event;
}

}
