#pragma once

#include "element.h"
#include "geometry.h"
#include "input.h"
#include "kind_registry.h"

#include <cstdint>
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
    // What a finger did at `pointer`, if anything.
    enum class Touch {
        None,
        Down,
        Up,
        Cancel,
    };
    Touch touch = Touch::None;
    bool escape = false;
    // The user asked for a copy (Ctrl+C).
    bool copy = false;
    std::optional<KeyPress> key;
    std::optional<ReaderRequest> reader;
};

// The ring that shows which element has the keyboard focus: `width` pixels
// wide, its outer edge `outset` pixels outside the element's hit area all
// round (0: on the area's own outermost pixels).
struct FocusRing {
    Color color = Black;
    int width = 2;
    int outset = 0;
};

// The scene: every live element, the background, and the frame.
//
// None of this may happen while the scene is drawn (Element::on_draw):
// drawing changes nothing.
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
// - end_program(): at once. The walk that is going on stops (the elements
//   after this one get no call of it), no further phase runs, the frame is
//   not drawn, and the frame loop returns.
// - focus(): a request, applied when the input phase or the update in
//   which it was made is over, after any restart requested there: the
//   focus goes to the first element of the kind that takes it. If there is
//   none then, the request is dropped. The last request wins.
//
// The keyboard focus rests on one element at a time, among those that take
// it (Element::set_focusable) and have a hit area; copies stacked at one
// place are one stop. The scene keeps it as an id and checks it again at
// every use:
// - Reading order is by the top, then the left of the place each element is
//   read at (Element::reading_place: the hit area's corner unless the kind
//   says otherwise), and a text's by its box. Tab and
//   Shift+Tab move to the next and the previous stop, wrapping. A backend
//   whose window is itself one stop among others (the web page) asks
//   tab_would_wrap() first and hands a Tab that would wrap to its platform,
//   which takes the keyboard away; Key::FocusInFirst and Key::FocusInLast
//   bring it back onto the first or the last stop, ring shown, and
//   Key::FocusOut hides the ring while it is away.
// - The arrow keys move within a group, as a screen reader knows groups
//   (Description::group): from a stop whose description names a group,
//   Up and Left go to the previous stop of that group in reading order,
//   Down and Right to the next, wrapping round at either end. From any
//   other stop an arrow moves among the stops outside every group, to the
//   nearest that lies wholly that way: the smallest gap along the arrow,
//   then across it, then the first in reading order. Left and Right take
//   only a stop beside the current one, in its row.
// - Key::Press (Enter, keypad Enter, Space) presses the focused element,
//   and a letter key the first element in reading order that has it as its
//   shortcut. Either is a press at the centre of the element's hit area,
//   handled exactly as a left press with the pointer there: every element
//   under that point gets it.
// - A press, by the pointer or by a key, moves the focus to the first of the
//   elements it reaches that takes focus, before their handlers run, so a
//   handler's focus() has the last word.
// - When the focused element is gone (removed, or the scene restarted) and
//   no request says otherwise, the focus goes to the next stop in reading
//   order after the place where it stood when the focus last came to it or
//   was last settled (a press that gives an element the focus takes its
//   place too); at the first start, to the first.
// - A screen reader's request (reader.h) comes in the input phase after
//   the keys: Focus moves the focus to the element if it takes it, Press is
//   a press at the centre of its hit area, as Key::Press on it would be.
//   Both show the ring; a request for an element that is gone is dropped.
// - A finger presses as it lifts, as touch screens do: the press reaches the
//   elements under it both where it went down and where it lifted (those
//   still live), handled as a pointer press where it lifted. A finger that
//   lifts off every element it went down on, or whose touch is cancelled
//   (Touch::Cancel: a second finger, or the system's scroll or zoom),
//   presses nothing. The mouse presses as its button goes down.
// - The ring is drawn round the focused element after all elements, from
//   the first key that moves or uses the focus until the next pointer press
//   or Key::FocusOut. Other keys, and a letter that no element has, change
//   nothing.
class Scene {
public:
    struct Placement {
        Kind kind;
        Point at;
    };

    // `start_kinds` are the elements that the scene creates by itself at
    // every scene start, in this order.
    Scene(const KindRegistry& kinds, System& system, std::vector<Placement> start_kinds);
    ~Scene();

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Where a start kind is created from the next scene start on; the
    // element there now stays where it is.
    void set_start_place(Kind kind, Point at);

    // The first scene start: creates the start kinds, then runs every
    // program-start handler, then every scene-start handler.
    void start();
    // A frame is two calls: the input and update phases, then the drawing.
    // The frame loop leaves out the drawing of a frame that nobody would see
    // and draws the state the next advance() leaves, which is sound because
    // drawing changes nothing: while draw() runs, every call here that would
    // change the scene throws std::logic_error.
    void advance(const FrameInput& input);
    void draw(Canvas& canvas);

    ElementId create(Kind kind, Point at);
    void remove(Element& element);
    // These throw std::invalid_argument for a kind that is not registered.
    void remove_all(Kind kind);
    void move_all(Kind kind, Point to);
    // The position of the first live element of the kind, if there is one.
    std::optional<Point> position_of(Kind kind) const;
    std::size_t count(Kind kind) const;
    void restart();
    void end_program();
    // Asks for the keyboard focus to go to the first element of the kind;
    // throws std::invalid_argument for a kind that is not registered.
    void focus(Kind kind);
    // The element that has the keyboard focus, if any does.
    std::optional<ElementId> focused() const;
    // Whether Tab or Shift+Tab now would take the focus round from the last
    // stop to the first or back, or find no stop at all; false for other keys.
    bool tab_would_wrap(Key) const;
    void set_focus_ring(FocusRing ring) { m_focus_ring = ring; }
    void open_url(const std::string& url);
    // Has the backend say the line to a screen reader (System::announce).
    void announce(std::string_view line);
    // Has the backend put the text on the clipboard (System::copy_text).
    void copy_text(const std::string& text, std::string_view copied, std::string_view not_copied);

    // What a screen reader is told: every element's description (part 0,
    // the element itself at its hit area, then the texts it draws) in
    // reading order, stacked copies once, with the focus marked.
    std::vector<ReaderNode> describe() const;

    // Fills the background with this colour before elements are drawn.
    void set_background(Color color) { m_background = color; }

    bool ended() const { return m_ended; }
    // How many times the scene has started: once at start(), once more at
    // every restart.
    std::uint64_t starts() const { return m_starts; }
    // True when nothing would change in another frame without input: no
    // restart is pending and every element's hover state matches the
    // pointer. The frame loop waits for input only then.
    bool settled() const;
    // The hit areas of the live elements: a pointer that moves without
    // going into or out of any of them changes nothing (enter and leave
    // are all a move brings), so a backend may hold such a move back until
    // other input comes.
    std::vector<Rect> pointer_areas() const;
    // Live elements in creation order; for tests and checks.
    std::vector<const Element*> elements() const;

private:
    // Calls `handler` on each element that is live when the walk reaches
    // it, among those that existed when the walk began.
    template<typename Handler>
    void walk(Handler&& handler);
    // While one lives, elements are walked: removed ones are kept until the
    // last has gone, whether its walk ended or a handler threw.
    class Walking {
    public:
        explicit Walking(Scene& scene)
            : m_scene(scene)
        {
            ++m_scene.m_walk_depth;
        }
        ~Walking() { --m_scene.m_walk_depth; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;

    private:
        Scene& m_scene;
    };
    // While one lives, the scene is drawn and refuses every change.
    class Drawing {
    public:
        explicit Drawing(Scene& scene)
            : m_scene(scene)
        {
            m_scene.m_drawing = true;
        }
        ~Drawing() { m_scene.m_drawing = false; }
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        Scene& m_scene;
    };
    void refuse_while_drawn() const;
    // Destroys removed elements and applies a pending restart; a no-op
    // while a walk is going on.
    void flush();
    enum class StartHandlers {
        ProgramAndScene,
        SceneOnly,
    };
    void begin_scene(StartHandlers);

    void dispatch_hover();
    // The live elements whose hit area holds `at`, in creation order.
    std::vector<ElementId> under(Point at) const;
    // A press at `at`, whether by the pointer or by a key.
    void dispatch_press(Point at);
    // A press at `at` that reaches only the elements of `among` there.
    void dispatch_press(Point at, const std::vector<ElementId>& among);
    void dispatch_touch(FrameInput::Touch);
    void dispatch_key(KeyPress);
    void dispatch_reader(ReaderRequest);

    // The live element with this id if it can hold the focus.
    const Element* focus_holder(ElementId) const;
    // The elements that can hold the focus in reading order, stacked copies
    // once.
    std::vector<const Element*> focus_stops() const;
    // The group that the element's description names; empty for none.
    static std::string group_of(const Element&);
    void move_focus(Key);
    // Applies a focus request, or finds the focus a new place if its element
    // is gone.
    void settle_focus();
    void draw_focus_ring(Canvas&) const;

    const KindRegistry& m_kinds;
    System& m_system;
    std::vector<Placement> m_start_kinds;
    std::vector<std::unique_ptr<Element>> m_elements;
    ElementId m_next_id = 1;
    int m_walk_depth = 0;
    bool m_flushing = false;
    bool m_drawing = false;
    bool m_restart_requested = false;
    std::uint64_t m_starts = 0;
    bool m_ended = false;
    std::optional<Color> m_background;
    std::optional<Point> m_pointer;
    // While a finger is down: the elements under it where it went down.
    std::optional<std::vector<ElementId>> m_touched;

    ElementId m_focus = 0;
    // Where the focused element was read when the focus was last settled.
    std::optional<Point> m_focus_place;
    std::optional<Kind> m_focus_request;
    bool m_focus_shown = false;
    FocusRing m_focus_ring;
};

}
