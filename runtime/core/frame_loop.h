#pragma once

#include "input.h"
#include "scene.h"

#include <functional>
#include <optional>

namespace rt {

class Canvas;

// The program's only loop: a pass per frame, which is drawn unless more
// input is already waiting.
//
// A pass takes the pending pointer moves and at most one press, touch,
// Escape, other key or screen reader's request, so that every press is handled with the pointer where it went
// down and a restart it requests is applied before the next press. When the scene is
// settled and no event is pending, the loop sleeps until the next event
// instead of redrawing a screen that cannot have changed.
//
// A burst of input is worked off without drawing the frames nobody would
// see: a pass that finds more input already waiting runs the input and
// update phases and leaves the drawing to a later pass. Drawing cannot
// change the scene (Scene::draw), so the screen after the burst is the one
// that every frame drawn would have left. A Quit goes ahead of everything queued before
// it; Escape keeps its place, as the presses before it may matter.
class FrameLoop {
public:
    FrameLoop(Scene& scene, InputSource& input, Canvas& canvas);

    enum class Wait {
        // Sleep until an event comes if there is nothing to do.
        WhenIdle,
        // Never sleep: run the pass with whatever is pending.
        Never,
    };

    // Runs one pass. Returns false once the program has ended (Escape, or
    // the window closed) and no further pass may run.
    bool step(Wait wait = Wait::WhenIdle);
    // Runs passes until the program ends.
    void run();
    // Runs `handler` in the input phase of a pass that takes a Resize,
    // before the events queued behind it are read, so that a new scene size
    // it sets maps them already.
    void on_resize(std::function<void()> handler) { m_on_resize = std::move(handler); }

private:
    Scene& m_scene;
    InputSource& m_input;
    Canvas& m_canvas;
    std::function<void()> m_on_resize;
    std::optional<Point> m_pointer;
    bool m_first_pass = true;
    // The last pass left its frame undrawn; the next one must draw even if
    // it finds no input.
    bool m_undrawn = false;
    bool m_ended = false;
};

}
