#include "headless_backend.h"

#include <algorithm>

namespace rt {

void HeadlessBackend::begin_frame()
{
    m_drawing.clear();
}

// Each call is built whole and then moved in: Clang has no parenthesised
// aggregate initialisation, and GCC 12 sees a string it takes for
// uninitialised when a variant is made from a temporary of another type.
void HeadlessBackend::fill(Color color)
{
    m_drawing.emplace_back(std::in_place_type<Fill>, Fill { color });
}

void HeadlessBackend::draw_image(const ImageAsset& image, int frame, Point at)
{
    m_drawing.emplace_back(std::in_place_type<Image>, Image { std::string(image.name), frame, at });
}

void HeadlessBackend::draw_text(std::string_view text, const FontAsset& font, Color color, Align align, Point at, std::optional<Halo> halo)
{
    m_drawing.emplace_back(std::in_place_type<Text>, Text { std::string(text), std::string(font.name), color, align, at, halo });
}

void HeadlessBackend::draw_outline(Rect rect, Color color, int width)
{
    m_drawing.emplace_back(std::in_place_type<Outline>, Outline { rect, color, width });
}

void HeadlessBackend::end_frame()
{
    m_finished = std::move(m_drawing);
    m_drawing.clear();
    ++m_frames_drawn;
}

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
