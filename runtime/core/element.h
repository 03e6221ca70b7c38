#pragma once

#include "assets.h"
#include "element_id.h"
#include "geometry.h"
#include "kind.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

class Canvas;
class Describer;
class Scene;

// Whether the keyboard focus can rest on an element.
enum class Focusable {
    No,
    Yes,
};

// One live object of the scene. An element kind is a subclass that overrides
// the handlers it has; every handler runs on the frame loop's thread, and
// what it may do to the scene is listed at the top of scene.h.
class Element {
public:
    virtual ~Element() = default;

    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Runs inside Scene::create(), before create() returns.
    virtual void on_create() { }
    // Runs once per run, after the first scene start has created its
    // elements and before their scene-start handlers.
    virtual void on_program_start() { }
    // Runs at every scene start, once all of its elements exist.
    virtual void on_scene_start() { }
    // Runs every frame, after input and before drawing.
    virtual void on_update() { }
    // Runs every frame to draw the element. By default it draws the image
    // at its current frame and position, if the element has one. Drawing
    // changes nothing: the scene is const here, and changing it anyway
    // throws std::logic_error (frames that nobody sees are left undrawn).
    virtual void on_draw(Canvas&) const;
    // Run in the input phase of the frame in which the pointer is first
    // found inside, or no longer inside, the element's hit area.
    virtual void on_pointer_enter() { }
    virtual void on_pointer_leave() { }
    // Runs when the left button goes down with the pointer in the hit area,
    // and when a key presses a point of it (scene.h says which).
    virtual void on_press() { }
    // Runs when the Escape key goes down.
    virtual void on_escape() { }
    // Runs when the user asks for a copy (Ctrl+C): an element that has
    // something to copy hands it to Scene::copy_text().
    virtual void on_copy() { }
    // Runs whenever a screen reader is told what is on the screen (after a
    // frame is drawn, while one listens): says what the element is for it
    // (reader.h). It changes nothing. By default the element says nothing.
    virtual void on_describe(Describer&) const { }

    Kind kind() const { return m_kind; }
    ElementId id() const { return m_id; }
    bool is_hovered() const { return m_hovered; }

    Point position() const { return m_position; }
    void set_position(Point p) { m_position = p; }

    const ImageAsset* image() const { return m_image; }
    void set_image(const ImageAsset* image);
    int frame() const { return m_frame; }
    // Frames never advance by themselves; they change only here.
    void set_frame(int frame) { m_frame = frame; }

    // The area of the image at the element's position; empty without one.
    // A kind that draws itself without an image may say where it stands
    // instead, to take the keyboard focus there.
    virtual Rect hit_area() const;

    // Where the element comes in reading order, by its y and then its x:
    // the top left corner of its hit area, unless the kind reads elsewhere.
    virtual Point reading_place() const;

    // Whether the keyboard focus can rest on the element; it needs a hit
    // area too.
    bool focusable() const { return m_focusable == Focusable::Yes; }
    // The letter key, 'A' to 'Z', that presses the element; 0 for none.
    char shortcut() const { return m_shortcut; }
    // How far outside the hit area the focus ring's outer edge stands on
    // each side, where the element wants it elsewhere than the scene's ring
    // says.
    std::optional<Edges> focus_ring_outset() const { return m_focus_ring_outset; }
    // Draws the image at its current frame and position.
    void draw_image(Canvas&) const;

protected:
    Element() = default;

    Scene& scene() { return *m_scene; }
    const Scene& scene() const { return *m_scene; }
    // Takes this element out of the scene. It is skipped from now on and
    // destroyed once the scene has finished walking its elements.
    void remove_self();
    // Both are declared by the kind when the element is made.
    void set_focusable(Focusable focusable) { m_focusable = focusable; }
    void set_shortcut(char letter) { m_shortcut = letter; }
    void set_focus_ring_outset(int outset) { m_focus_ring_outset = Edges::all(outset); }
    void set_focus_ring_outset(Edges outset) { m_focus_ring_outset = outset; }

private:
    friend class Scene;

    Scene* m_scene = nullptr;
    Kind m_kind { "" };
    ElementId m_id = 0;
    int m_layer = 0;
    Point m_position;
    const ImageAsset* m_image = nullptr;
    // Read from the image once, not at every hit test.
    Size m_image_size;
    int m_frame = 0;
    Focusable m_focusable = Focusable::No;
    char m_shortcut = 0;
    std::optional<Edges> m_focus_ring_outset;
    bool m_removed = false;
    bool m_hovered = false;
};

}
