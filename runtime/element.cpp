/*
 * Draws an element's image and reports its hit area, both shifted by the image's origin so that
 * what is seen and what is hit coincide.
 */
#include "element.h"

#include "canvas.h"
#include "scene.h"

namespace rt {

void Element::on_draw(Canvas& canvas)
{
    draw_image(canvas);
}

Rect Element::hit_area() const
{
    if (!m_image)
        return {};
    Size size = m_image->frame_size();
    return { m_position.x - m_image->origin.x, m_position.y - m_image->origin.y, size.width, size.height };
}

void Element::draw_image(Canvas& canvas) const
{
    if (m_image)
        canvas.draw_image(*m_image, m_frame, { m_position.x - m_image->origin.x, m_position.y - m_image->origin.y });
}

void Element::remove_self()
{
    // m_scene must be set: the element has to belong to a scene.
    m_scene->remove(*this);
}

}
