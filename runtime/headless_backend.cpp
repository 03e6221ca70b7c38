#include "headless_backend.h"

namespace rt {

std::vector<HeadlessBackend::Text> HeadlessBackend::texts() const
{
    std::vector<Text> found;
    for (const auto& call : m_finished) {
        if (auto text = std::get_if<Text>(&call))
            found.push_back(*text);
    }
    return found;
}

std::vector<HeadlessBackend::Image> HeadlessBackend::images() const
{
    std::vector<Image> found;
    for (const auto& call : m_finished) {
        if (auto image = std::get_if<Image>(&call))
            found.push_back(*image);
    }
    return found;
}

void HeadlessBackend::begin_frame()
{
    m_drawing.clear();
}

void HeadlessBackend::fill(Color color)
{
    m_drawing.push_back(Fill { color });
}

void HeadlessBackend::draw_image(const ImageAsset& image, int frame, Point at)
{
    m_drawing.push_back(Image { std::string(image.name), frame, at });
}

void HeadlessBackend::draw_text(std::string_view text, const FontAsset& font, Color color, Align align, Point at)
{
    m_drawing.push_back(Text { std::string(text), std::string(font.name), color, align, at });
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

}
