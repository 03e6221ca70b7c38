#pragma once

#include "runtime/core/assets.h"
#include "runtime/core/canvas.h"
#include "runtime/core/draw_record.h"
#include "runtime/core/input.h"
#include "runtime/core/screen.h"
#include "runtime/core/system.h"
#include "runtime/core/view.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The web page: an HTML canvas and its 2D context for drawing, the page's
// pointer events (a mouse, a finger and a pen alike) and emscripten's
// html5.h callbacks for the keys, window.open for web addresses. Built with
// em++ only; the page's own side is web_backend_library.js, beside this file.
//
// The canvas fills the browser window, or is taller where the scene needs
// it at the least scale the program asks for (set_scene), and the page
// scrolls down it. The scene keeps its own size and is shown scaled to fit,
// the bars beside it in its background, with pointer positions mapped back
// to the scene; the canvas' backing store has the window's device pixels (more
// while the page is pinch-zoomed), so text is drawn at their size and stays
// sharp on a high-density screen. A resize, a turn, a new pixel ratio and a
// pinch zoom come in as a Resize and redraw the canvas whole. The mouse
// presses as its button goes down; a finger or a pen comes in as a touch,
// which the scene makes a press as it lifts, and the pointer leaves then.
//
// Nothing runs by itself: the browser calls in once both faces have loaded
// (the first frame) and once per input event, and each call runs a pass of
// the frame loop. A pass that leaves the scene unsettled asks for one more
// at the next display frame, as the desktop's loop would run one at once.
//
// Over the canvas lies an accessible mirror of the scene's description: an
// element with its role, name and states where each thing is drawn, for
// screen readers and a phone's touch exploration. The mirror's element of
// the scene's focus is the page's one stop of the browser's Tab order and
// takes the keys while it has the browser's focus, which it gets at the
// first frame and at every press on the canvas; a reader that moves the
// browser's focus or presses an element moves or presses the scene's. A
// Tab that would take the scene's focus round from its last stop to the
// first (or Shift+Tab, back) is left to the browser, which moves its focus
// off the mirror; when the mirror gets the focus back by Tab or Shift+Tab,
// the scene's focus comes in at the first or the last stop.
// Announced lines go to the page's live region, those of one frame together,
// once that frame is on the screen.
class WebBackend final : public Canvas, public InputSource, public System, public Screen {
public:
    struct Options {
        // Prefix of the one line printed when something fails at start.
        std::string name;
        // CSS selector of the canvas.
        std::string canvas;
        // CSS selector of the live region that says the announced lines; a
        // page without it says nothing.
        std::string live_region;
        // The scene's size at first.
        Size scene_size;
        // Made into canvases of their own up front.
        std::vector<const ImageAsset*> images;
        // Registered with the page from their bytes, which starts loading
        // them; the first frame waits for all of them.
        std::vector<const FontAsset*> fonts;
        // What the page says in place of the canvas once the program ends.
        std::string ended_line;
    };

    // What a pass leaves behind.
    enum class After {
        // Nothing changes until the next input event.
        Idle,
        // Another pass is due without input.
        Again,
        // The program has ended: input stops.
        Ended,
    };

    // On failure (no canvas, a picture that is no pixel block, a face
    // without metrics) prints one line naming it, shows it on the page and
    // exits with status 1.
    explicit WebBackend(const Options&);

    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    Backend backend() { return { *this, *this, *this, *this }; }

    // Returns at once; once the faces have loaded, runs `pass` for the
    // first frame and from then on for each input event. `tab_wraps` says,
    // inside the browser's key event, whether the scene would take Tab or
    // Shift+Tab round past its ends (Scene::tab_would_wrap).
    // `pointer_areas` (Scene::pointer_areas) lets the page's script keep
    // back, without a pass, a pointer move that goes into or out of none of
    // them; the latest such move comes in ahead of the next other event.
    void run(std::function<After()> pass, std::function<bool(Key)> tab_wraps, std::function<std::vector<Rect>()> pointer_areas);

    std::optional<InputEvent> poll() override;
    // The page never waits: each pass runs with what is pending.
    std::optional<InputEvent> wait() override { return poll(); }
    bool pending() override { return !m_events.empty(); }
    // A page is closed, never asked to quit.
    bool quit_pending() override { return false; }

    void open_url(const std::string& url) override;
    // Tells the page that the program has started afresh, which is a moment
    // to show a new build of it, if one is waiting: the page hears the
    // window's event `<name>-fresh-start`.
    void started_afresh();
    void announce(std::string_view line) override;
    void copy_text(const std::string& text, std::string_view copied, std::string_view not_copied) override;
    // The page's accessible mirror is always there (web_mirror_library.js).
    bool wants_description() override { return true; }
    void describe(const std::vector<ReaderNode>&) override;

    ScreenMetrics metrics() const override;
    // The canvas grows taller than the window where the scene needs it at
    // the least scale, and the page scrolls.
    void set_scene(Size size, double least_scale) override;
    Size scene_size() const override { return m_scene_size; }

    // Prints one line naming what failed, shows it on the page and exits
    // with status 1.
    [[noreturn]] void fail(const std::string& what);

    // Called from the page; not for the program.
    void fonts_loaded(int failed, const char* reason);
    void deliver(InputEvent);
    void run_due_pass();
    // Whether the browser, not the scene, takes this key.
    bool leaves_to_browser(Key) const;
    // The scene point under a point of the canvas in CSS pixels.
    Point scene_point(double x, double y) const;

protected:
    // Hands the page only what changed: nothing for a frame equal to the
    // one on the canvas, else the frame once, with the rectangles to redraw.
    void show(const DrawList&) override;

private:
    // Where the scene lies on the canvas now, in device pixels, and how
    // many of those a CSS pixel has.
    View current_view(double* ratio = nullptr) const;
    // Where the page's script places a call.
    Rect box_of(const DrawCall&);
    void listen(bool on);
    void run_passes();

    Options m_options;
    // In the order the page registered them.
    std::vector<const FontAsset*> m_faces;
    std::function<After()> m_pass;
    std::function<bool(Key)> m_tab_wraps;
    std::function<std::vector<Rect>()> m_pointer_areas;
    // The pointer areas the page's script holds moves against, in CSS
    // pixels of the canvas: x, y, width, height each.
    std::vector<double> m_sent_areas;
    bool m_areas_sent = false;
    // Tells the page's script the areas after a pass that left the scene
    // settled, or none (every move comes in) after one that did not.
    void send_pointer_areas(bool settled);
    std::deque<InputEvent> m_events;
    Size m_scene_size;
    View m_view;
    ShownFrame m_shown;
    // What the mirror shows.
    struct Described {
        std::vector<ReaderNode> nodes;
        View view;
        double ratio = 1.0;
    };
    std::optional<Described> m_described;
    // The frame on the canvas as the page's script reads it, and where each
    // of its calls stands.
    DrawRecords m_records;
    std::vector<int> m_boxes;
    // One call, for box_of().
    DrawRecords m_one;
    bool m_watched = false;
    bool m_in_pass = false;
    bool m_pass_due = false;
    bool m_ended = false;
    // Announced since the last frame was shown.
    std::vector<std::string> m_announced;
};

}
