#pragma once

#include "runtime/core/canvas.h"
#include "runtime/core/input.h"
#include "runtime/core/screen.h"
#include "runtime/core/system.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// A backend without a window, for tests: it keeps the draw list of the last
// frame and takes scripted input.
class HeadlessBackend final : public Canvas, public InputSource, public System, public Screen {
public:
    // A window of no shape at all, unless the test gives it one.
    explicit HeadlessBackend(Size window = {})
        : m_window(window)
    {
    }

    Backend backend() { return { *this, *this, *this, *this }; }

    // Scripted input, taken by the frame loop in order.
    void move(Point to) { m_events.push_back({ InputEvent::Type::PointerMove, to }); }
    void press(Point at) { m_events.push_back({ InputEvent::Type::Press, at }); }
    // A finger: down, up, or its touch cancelled.
    void touch_down(Point at) { m_events.push_back({ InputEvent::Type::TouchDown, at }); }
    void touch_up(Point at) { m_events.push_back({ InputEvent::Type::TouchUp, at }); }
    void touch_cancel() { m_events.push_back({ InputEvent::Type::TouchCancel }); }
    void leave() { m_events.push_back({ InputEvent::Type::PointerLeave }); }
    void escape() { m_events.push_back({ InputEvent::Type::Escape }); }
    void key(KeyPress key) { m_events.push_back({ InputEvent::Type::Key, {}, key }); }
    void quit() { m_events.push_back({ InputEvent::Type::Quit }); }
    void copy() { m_events.push_back({ InputEvent::Type::Copy }); }
    // The window takes this size (none at first), as a Resize says.
    void resize(Size window)
    {
        m_window = window;
        m_events.push_back({ InputEvent::Type::Resize });
    }
    void reader(ReaderRequest request) { m_events.push_back({ InputEvent::Type::Reader, {}, {}, request }); }
    bool has_pending_input() const { return !m_events.empty(); }

    // The draw calls of the last finished frame, in order.
    const DrawList& frame() const { return m_finished; }
    std::vector<TextCall> texts() const { return m_finished.all<TextCall>(); }
    std::vector<ImageCall> images() const { return m_finished.all<ImageCall>(); }
    std::vector<OutlineCall> outlines() const { return m_finished.all<OutlineCall>(); }
    int frames_drawn() const { return m_frames_drawn; }
    const std::vector<std::string>& opened_urls() const { return m_urls; }
    // Every line announced since the start, in order.
    const std::vector<std::string>& announcements() const { return m_announcements; }
    // Every text put on the clipboard since the start, in order; the
    // clipboard takes them all.
    const std::vector<std::string>& copied() const { return m_copied; }

    std::optional<InputEvent> poll() override;
    // Never blocks: with no scripted input left there is nothing to wait for.
    std::optional<InputEvent> wait() override { return poll(); }
    bool pending() override { return !m_events.empty(); }
    bool quit_pending() override;

    void open_url(const std::string& url) override { m_urls.push_back(url); }
    void announce(std::string_view line) override { m_announcements.emplace_back(line); }
    void copy_text(const std::string& text, std::string_view copied, std::string_view) override
    {
        m_copied.push_back(text);
        announce(copied);
    }

    // The window in logical pixels, as its size says.
    ScreenMetrics metrics() const override
    {
        return { static_cast<double>(m_window.width), static_cast<double>(m_window.height), m_touch, m_least_text };
    }
    // What the screen says of its user from now on; a Resize tells the
    // program, as it does for a new size.
    void set_user(bool touch, double least_text)
    {
        m_touch = touch;
        m_least_text = least_text;
        m_events.push_back({ InputEvent::Type::Resize });
    }
    void set_scene(Size size, double least_scale) override
    {
        m_scene_size = size;
        m_least_scale = least_scale;
    }
    Size scene_size() const override { return m_scene_size; }
    double least_scale() const { return m_least_scale; }

protected:
    void show(const DrawList& frame) override
    {
        m_finished = frame;
        ++m_frames_drawn;
    }

private:
    std::deque<InputEvent> m_events;
    Size m_window;
    bool m_touch = false;
    double m_least_text = 0;
    Size m_scene_size;
    double m_least_scale = 0;
    DrawList m_finished;
    std::vector<std::string> m_urls;
    int m_frames_drawn = 0;
    std::vector<std::string> m_announcements;
    std::vector<std::string> m_copied;
};

}
