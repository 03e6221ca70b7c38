/*
 * Places an element by its image: the position marks where the image's origin lands, so drawing
 * and the default hit area share one top left corner.
 */
#include "element.h"

#include "canvas.h"
#include "scene.h"

namespace rt {

void Element::on_draw(Canvas& canvas) const
{
    draw_image(canvas);
}

void Element::set_image(const ImageAsset* image)
{
    m_image = image;
    m_image_size = image ? image->frame_size() : Size {};
}

Rect Element::hit_area() const
{
    if (!m_image)
        return {};
    return { m_position.x - m_image->origin.x, m_position.y - m_image->origin.y, m_image_size.width, m_image_size.height };
}

Point Element::reading_place() const
{
    // hit_area() is virtual, so a kind that overrides it moves its reading place too.
    const Rect area = hit_area();
    return { area.x, area.y };
}

void Element::draw_image(Canvas& canvas) const
{
    if (m_image)
        canvas.draw_image(*m_image, m_frame, { m_position.x - m_image->origin.x, m_position.y - m_image->origin.y });
}

void Element::remove_self()
{
    m_scene->remove(*this);
}

}
