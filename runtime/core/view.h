#pragma once

#include "geometry.h"

namespace rt {

// Where the scene is shown on a surface of another size (a window, a
// canvas), in the surface's own pixels: scaled by the largest factor at
// which it fits whole, centred, the bars either side split evenly (an odd
// pixel going to the right or the bottom).
//
// One rounding rule for every backend: a scene position or length becomes
// the nearest whole surface pixel, halves away from zero; a length that is
// not zero stays at least one pixel. A surface point goes back to the scene
// pixel that holds it.
class View {
public:
    View() = default;
    View(Size scene, Size surface);

    Size scene() const { return m_scene; }
    Size surface() const { return m_surface; }
    // Surface pixels per scene pixel.
    double scale() const { return m_scale; }
    // The scene's place on the surface.
    Rect area() const { return m_area; }

    // A scene x or y on the surface.
    int x(int scene_x) const { return m_area.x + whole(scene_x * m_scale); }
    int y(int scene_y) const { return m_area.y + whole(scene_y * m_scale); }
    Point point(Point scene) const { return { x(scene.x), y(scene.y) }; }
    // A scene x on the surface before rounding, for a line of text whose
    // left end is worked out from its width on the surface first.
    double exact_x(double scene_x) const { return m_area.x + scene_x * m_scale; }
    // A scene length on the surface.
    int length(double scene_length) const;
    // A scene rectangle on the surface: its corner and its size, each on
    // its own, so that a picture has one size wherever it stands.
    Rect rect(Rect scene) const { return { x(scene.x), y(scene.y), length(scene.width), length(scene.height) }; }

    // The scene pixel under a surface point (which may lie between pixels).
    Point to_scene(double surface_x, double surface_y) const;

    // The rounding rule on its own.
    static int whole(double value);

    // The surface that shows the scene whole on a window of `window`'s
    // size at no less than `least_scale` surface pixels per scene pixel,
    // and never wider than the window: the window itself, or one as wide and
    // as much taller as the scene then needs, for a window that scrolls.
    static Size surface_for(Size scene, Size window, double least_scale);

    friend bool operator==(const View&, const View&) = default;

private:
    Size m_scene { 1, 1 };
    Size m_surface { 1, 1 };
    double m_scale = 1.0;
    Rect m_area { 0, 0, 1, 1 };
};

}
