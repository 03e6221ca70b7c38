#pragma once

#include "element.h"
#include "geometry.h"
#include "kind_registry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Canvas;
class System;

// What one frame brings in from outside.
struct FrameInput {
    // Where the pointer is; empty while it is outside the window.
    std::optional<Point> pointer;
    // The left button went down at `pointer`.
    bool press = false;
    bool escape = false;
};

// The scene: every live element, the background, and the frame.
//
// What a handler may do, and when it takes effect:
// - create(): at once. The new element's on_create() runs inside the call,
//   and the call returns the element's id, not the element: a creation
//   handler may remove its own element, which is then gone by the time a
//   create() made outside any walk returns;
//   the new element takes no part in the walk that is going on (it gets no
//   press from the press being handled and is hovered at the earliest in
//   the next frame), but it is updated and drawn in this frame if those
//   phases are still to come.
// - remove_all(), remove(), Element::remove_self(): at once as far as
//   anyone can tell. A removed element gets no further handler calls and is
//   no longer counted, found or moved; it is destroyed only when the scene
//   has finished walking its elements, so removing the element whose
//   handler is running, or all of its kind, is safe.
// - move_all(): at once. A press reaches the elements that were under the
//   pointer when the button went down, wherever they have moved since.
// - restart(): a request. It takes effect when the walk that is going on
//   has finished (so the rest of a press still reaches every element it
//   was going to reach), removes every element and runs the scene start
//   again, without the program-start handlers.
// - end_program(): the frame ends after the phase that is going on, and the
//   frame loop returns.
class Scene {
public:
    struct Placement {
        std::string_view kind;
        Point at;
    };

    // `start_kinds` are the elements that the scene creates by itself at
    // every scene start, in this order.
    Scene(const KindRegistry& kinds, System& system, std::vector<Placement> start_kinds);
    ~Scene();

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The first scene start: creates the start kinds, then runs every
    // program-start handler, then every scene-start handler.
    void start();
    // One pass of the frame: input, update, draw.
    void frame(const FrameInput& input, Canvas& canvas);

    ElementId create(std::string_view kind, Point at);
    void remove(Element& element);
    // These throw std::invalid_argument for a kind that is not registered.
    void remove_all(std::string_view kind);
    void move_all(std::string_view kind, Point to);
    // The position of the first live element of the kind, if there is one.
    std::optional<Point> position_of(std::string_view kind) const;
    std::size_t count(std::string_view kind) const;
    void restart();
    void end_program();
    void open_url(const std::string& url);

    // Fills the background with this colour before elements are drawn.
    void set_background(Color color) { m_background = color; }

    bool ended() const { return m_ended; }
    // True when nothing would change in another frame without input: no
    // restart is pending and every element's hover state matches the
    // pointer. The frame loop waits for input only then.
    bool settled() const;
    // Live elements in creation order; for tests and checks.
    std::vector<const Element*> elements() const;

private:
    // Calls `handler` on each element that is live when the walk reaches
    // it, among those that existed when the walk began.
    template<typename Handler>
    void walk(Handler&& handler);
    // Destroys removed elements and applies a pending restart; a no-op
    // while a walk is going on.
    void flush();
    enum class StartHandlers {
        ProgramAndScene,
        SceneOnly,
    };
    void begin_scene(StartHandlers);

    void dispatch_hover();
    void dispatch_press();

    const KindRegistry& m_kinds;
    System& m_system;
    std::vector<Placement> m_start_kinds;
    std::vector<std::unique_ptr<Element>> m_elements;
    ElementId m_next_id = 1;
    int m_walk_depth = 0;
    bool m_flushing = false;
    bool m_restart_requested = false;
    bool m_ended = false;
    std::optional<Color> m_background;
    std::optional<Point> m_pointer;
};

}
