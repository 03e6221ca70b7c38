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

// The scene's description (reader.h) for screen readers on a Linux desktop:
// ATK objects that the AT-SPI bridge (libatk-bridge) puts on the
// accessibility bus. An application, a frame for the window, one object per
// described thing under it; a press or a focus that a reader asks for comes
// back as input.
//
// Nothing of it starts until a screen reader is on: the accessibility
// bus's org.a11y.Status on the session bus is watched without starting the
// bus (starting the bridge at once would launch it and cost the first frame
// some 12 ms, or 25 s when it hangs), and the bridge starts when IsEnabled
// or ScreenReaderEnabled turns true. All of it runs on the frame loop's
// thread, in GLib's main context, which wait() runs.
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
    };

    // Starts watching, or returns null where there is no session bus to
    // ask (none is started for it).
    static std::unique_ptr<ReaderBridge> watch(Options);
    ~ReaderBridge();

    ReaderBridge(const ReaderBridge&) = delete;
    ReaderBridge& operator=(const ReaderBridge&) = delete;

    // Whether the bridge has started: a reader listens.
    bool on() const;
    void describe(const std::vector<ReaderNode>&);
    void announce(std::string_view line);
    // The window got or lost the keyboard.
    void window_active(bool);

    // What the reader asked for, in order; a Redraw once the bridge has
    // started, so that a description is made at once.
    std::optional<InputEvent> take();
    // Sleeps until `fd` (the display's connection) can be read, a signal
    // comes, or GLib has work, which it then does; returns after one round.
    void wait(int fd);

    struct Impl;

private:
    explicit ReaderBridge(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> m;
};

}
