/*
 * Answers the frame loop from the scripted event queue.
 */
#include "headless_backend.h"

#include <algorithm>

namespace rt {

std::optional<InputEvent> HeadlessBackend::poll()
{
    return take_first(m_events);
}

bool HeadlessBackend::quit_pending()
{
    // A Quit behind other events counts too; nothing is taken off the queue.
    return std::any_of(m_events.begin(), m_events.end(), [](const InputEvent& event) { return event.type == InputEvent::Type::Quit; });
}

}
