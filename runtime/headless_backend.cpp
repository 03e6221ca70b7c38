/*
 * Records draw calls in m_drawing and hands them over to m_finished at end_frame(), so the last
 * complete frame stays readable while the next is drawn. Events are handed out oldest first.
 */
#include "headless_backend.h"

namespace rt {

void HeadlessBackend::begin_frame()
{
    m_drawing.clear();
}

void HeadlessBackend::fill(Color color)
{
    m_drawing.emplace_back(std::in_place_type<Fill>, color);
}

void HeadlessBackend::draw_image(const ImageAsset& image, int frame, Point at)
{
    m_drawing.emplace_back(std::in_place_type<Image>, std::string(image.name), frame, at);
}

void HeadlessBackend::draw_text(std::string_view text, const FontAsset& font, Color color, Align align, Point at)
{
    m_drawing.emplace_back(std::in_place_type<Text>, std::string(text), std::string(font.name), color, align, at);
}

void HeadlessBackend::end_frame()
{
    m_finished = std::move(m_drawing);
    // A moved-from container has unspecified contents, so it is emptied explicitly.
    m_drawing.clear();
    ++m_frames_drawn;
}

std::optional<InputEvent> HeadlessBackend::poll()
{
    if (m_events.empty())
        return std::nullopt;
    // Copied out first, since pop_front() destroys the element that front() refers to.
    InputEvent event = m_events.front();
    m_events.pop_front();
    return event;
}

}
