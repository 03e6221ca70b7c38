/*
 * Fits a scene onto a surface and converts lengths and points between the two. The constructor
 * fixes the scale and the centred area, on which the conversions then rely. surface_for() builds a
 * temporary View to learn the fitted scale, then makes the surface taller if a larger scale is
 * wanted.
 */
#include "view.h"

#include <algorithm>
#include <cmath>

namespace rt {

View::View(Size scene, Size surface)
    : m_scene { std::max(1, scene.width), std::max(1, scene.height) }
    , m_surface { std::max(1, surface.width), std::max(1, surface.height) }
{
    // Must be set before length() is called below. A 100 by 50 scene on a 300 by 200 surface gets
    // min(3, 4) = 3 and the area 300 by 150 at (0, 25).
    m_scale = std::min(static_cast<double>(m_surface.width) / m_scene.width, static_cast<double>(m_surface.height) / m_scene.height);
    const int width = std::min(m_surface.width, length(m_scene.width));
    const int height = std::min(m_surface.height, length(m_scene.height));
    m_area = { (m_surface.width - width) / 2, (m_surface.height - height) / 2, width, height };
}

int View::whole(double value)
{
    return static_cast<int>(std::lround(value));
}

int View::length(double scene_length) const
{
    const int scaled = whole(scene_length * m_scale);
    if (scaled == 0 && scene_length != 0)
        return scene_length > 0 ? 1 : -1;
    return scaled;
}

Size View::surface_for(Size scene, Size window, double least_scale)
{
    const View fitted(scene, window);
    const Size shown { std::max(1, scene.width), std::max(1, scene.height) };
    // Narrower than the window, never wider; the height takes what is left.
    const double scale = std::min(static_cast<double>(fitted.surface().width) / shown.width, std::max(fitted.scale(), least_scale));
    // Up to the next whole pixel, so that the view on it keeps the scale.
    const int height = static_cast<int>(std::ceil(shown.height * scale - 1e-9));
    return { fitted.surface().width, std::max(fitted.surface().height, height) };
}

Point View::to_scene(double surface_x, double surface_y) const
{
    // floor, not a plain cast: -0.5 must become -1, or a point in the bar would land on scene
    // pixel 0.
    return { static_cast<int>(std::floor((surface_x - m_area.x) / m_scale)),
        static_cast<int>(std::floor((surface_y - m_area.y) / m_scale)) };
}

}
