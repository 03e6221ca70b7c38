#include "headless_backend.h"

#include <algorithm>

namespace rt {

std::optional<InputEvent> HeadlessBackend::poll()
{
    if (m_events.empty())
        return std::nullopt;
    InputEvent event = m_events.front();
    m_events.pop_front();
    return event;
}

bool HeadlessBackend::quit_pending()
{
    return std::any_of(m_events.begin(), m_events.end(), [](const InputEvent& event) { return event.type == InputEvent::Type::Quit; });
}

}
