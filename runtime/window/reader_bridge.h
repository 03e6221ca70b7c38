#pragma once

#include "runtime/core/geometry.h"
#include "runtime/core/input.h"
#include "runtime/core/reader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// On Windows the same interface is the MSAA bridge (reader_bridge_windows.cpp),
// which is on from the start and whose wait() is SDL's.
//
// The scene's description (reader.h) for screen readers on a Linux desktop:
// ATK objects that the AT-SPI bridge (libatk-bridge) puts on the
// accessibility bus. An application, a frame for the window, one object per
// described thing under it; a press or a focus that a reader asks for comes
// back as input.
//
// Nothing of it starts until a screen reader is on: the accessibility
// bus's org.a11y.Status on the session bus is watched without starting the
// bus (starting the bridge at once would launch it and cost the first frame
// some 12 ms), and when IsEnabled or ScreenReaderEnabled turns true the
// accessibility bus is reached first (reader_bus.h) and the bridge started
// only once it has answered. Every D-Bus call is asynchronous and every wait
// bounded, so that a bus that hangs or fails holds nothing up: the program
// says once on stderr that it goes on without a reader, and tries again
// only when the reader is turned off and on. All of it runs on the frame
// loop's thread, in GLib's main context, which wait() runs.
//
// The bridge is compiled in; its libraries (GLib and GIO to watch, ATK and
// the AT-SPI bridge once a reader is on) are opened by soname when they are
// first needed (reader_libraries.h), the first time the program is idle and
// only with a session bus and file descriptors to spare: linked in, they
// would add some 3 ms to every start.
//
// A key as the window system gave it, for a reader's key listeners:
// pressed or released, the modifier state, the keysym, the hardware
// keycode, the text it types (UTF-8, empty for none) and the server's time.
struct ReaderKey {
    bool pressed = true;
    unsigned state = 0;
    unsigned keysym = 0;
    unsigned keycode = 0;
    std::string text;
    unsigned time = 0;
};

class ReaderBridge {
public:
    struct Options {
        // The application's name for the reader, and the window's title.
        std::string name;
        std::string title;
        // Where a scene rectangle lies on the screen and in the window, in
        // the reader's pixels.
        std::function<Rect(Rect)> to_screen;
        std::function<Rect(Rect)> to_window;
        // The window a reader's questions come to, where the system asks
        // the window itself (an HWND on Windows).
        void* window = nullptr;
    };

    // Starts watching, or returns null where there is no session bus to
    // ask (none is started for it) or no bridge on this system.
    static std::unique_ptr<ReaderBridge> watch(Options);
    virtual ~ReaderBridge() = default;

    // Whether the bridge has started: a reader listens.
    virtual bool on() const = 0;
    virtual void describe(const std::vector<ReaderNode>&) = 0;
    virtual void announce(std::string_view line) = 0;
    // The window got or lost the keyboard.
    virtual void window_active(bool) = 0;
    // Hands a key press or release to the reader before the program sees
    // it, as a toolkit does; true when the reader consumed it, and the
    // program then drops it. Where readers take the keys from the system
    // themselves (Windows), none is handed on. The wait for the reader is
    // bounded; `interrupted`, asked whenever `fd` (the display's
    // connection) can be read meanwhile, gives the key to the program at
    // once (an Escape behind it).
    virtual bool key(const ReaderKey&, int /*fd*/, const std::function<bool()>& /*interrupted*/) { return false; }

    // What the reader asked for, in order; a Redraw once the bridge has
    // started, so that a description is made at once.
    virtual std::optional<InputEvent> take() = 0;
    // Sleeps until `fd` (the display's connection) can be read, a signal
    // comes, or GLib has work, which it then does; returns after one round.
    virtual void wait(int fd) = 0;
};

}
