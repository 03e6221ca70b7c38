/*
 * Turns input events into frames: each step() waits or polls for input, hands the scene at most
 * one acting event, and draws unless more input is pending. The pointer's place and whether a
 * frame was left undrawn carry over between steps. Once m_ended is set, step() returns false at
 * once.
 */
#include "frame_loop.h"

#include "canvas.h"

namespace rt {

FrameLoop::FrameLoop(Scene& scene, InputSource& input, Canvas& canvas)
    : m_scene(scene)
    , m_input(input)
    , m_canvas(canvas)
{
}

bool FrameLoop::step(Wait wait)
{
    if (m_ended)
        return false;

    FrameInput input;
    // Blocking is allowed only when the scene is settled and its last frame was drawn; the first
    // pass never blocks, so a frame runs before any input.
    bool idle = !m_first_pass && !m_undrawn && m_scene.settled();
    m_first_pass = false;
    std::optional<InputEvent> event = (idle && wait == Wait::WhenIdle) ? m_input.wait() : m_input.poll();
    if (!event && idle && wait == Wait::WhenIdle) {
        // The source has dried up: nothing can ever change again.
        m_ended = true;
        return false;
    }
    if (m_input.quit_pending()) {
        m_ended = true;
        return false;
    }
    for (; event; event = m_input.poll()) {
        using Type = InputEvent::Type;
        if (event->type == Type::Quit) {
            m_ended = true;
            return false;
        }
        if (event->type == Type::PointerMove || event->type == Type::Press || event->type == Type::TouchDown || event->type == Type::TouchUp)
            m_pointer = event->at;
        if (event->type == Type::PointerLeave)
            m_pointer.reset();
        if (event->type == Type::Resize && m_on_resize)
            m_on_resize();
        // An acting event ends the loop and leaves later ones for the next step, so the scene sees
        // it with the pointer as it then was. Moves before it merge into the latest place.
        if (event->type == Type::Press) {
            input.press = true;
            break;
        }
        if (event->type == Type::TouchDown || event->type == Type::TouchUp || event->type == Type::TouchCancel) {
            using Touch = FrameInput::Touch;
            input.touch = event->type == Type::TouchDown ? Touch::Down : event->type == Type::TouchUp ? Touch::Up : Touch::Cancel;
            break;
        }
        if (event->type == Type::Escape) {
            input.escape = true;
            break;
        }
        if (event->type == Type::Copy) {
            input.copy = true;
            break;
        }
        if (event->type == Type::Key) {
            input.key = event->key;
            break;
        }
        if (event->type == Type::Reader) {
            input.reader = event->reader;
            break;
        }
    }
    input.pointer = m_pointer;
    m_scene.advance(input);
    if (m_scene.ended()) {
        m_ended = true;
        return false;
    }
    m_undrawn = m_input.pending();
    if (!m_undrawn)
        m_scene.draw(m_canvas);
    // Checked again, since the scene may also have ended while drawing.
    if (m_scene.ended())
        m_ended = true;
    return !m_ended;
}

void FrameLoop::run()
{
    while (step(Wait::WhenIdle)) {
    }
}

}
