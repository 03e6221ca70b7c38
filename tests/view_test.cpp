#include "runtime/core/view.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Letterbox {
    rt::Size scene;
    rt::Size surface;
    rt::Rect area;
};

TEST(View, FitsTheSceneWholeAndCentresIt)
{
    const std::vector<Letterbox> cases {
        // The same shape: no bars.
        { { 960, 540 }, { 1920, 1080 }, { 0, 0, 1920, 1080 } },
        // Too wide: bars left and right, the odd pixel on the right.
        { { 960, 540 }, { 1001, 540 }, { 20, 0, 960, 540 } },
        // Too tall: bars above and below.
        { { 960, 540 }, { 960, 1000 }, { 0, 230, 960, 540 } },
        // A scale that does not come out even rounds the scene's extent,
        // which never floors a pixel short of the surface it fills.
        { { 960, 540 }, { 1000, 700 }, { 0, 68, 1000, 563 } },
        { { 270, 480 }, { 1080, 2532 }, { 0, 306, 1080, 1920 } },
        { { 270, 480 }, { 1170, 2532 }, { 0, 226, 1170, 2080 } },
        // Smaller than the scene.
        { { 960, 540 }, { 320, 240 }, { 0, 30, 320, 180 } },
    };
    for (const auto& [scene, surface, area] : cases) {
        rt::View view(scene, surface);
        EXPECT_EQ(view.area(), area) << scene.width << "x" << scene.height << " on " << surface.width << "x" << surface.height;
    }
}

TEST(View, MapsPositionsAndSizesByOneRuleAndPointsBack)
{
    // 1.5 surface pixels per scene pixel, 20 pixels of bar on the left.
    rt::View view({ 100, 100 }, { 190, 150 });
    ASSERT_EQ(view.area(), (rt::Rect { 20, 0, 150, 150 }));
    EXPECT_EQ(view.x(1), 22); // 21.5, half away from zero
    EXPECT_EQ(view.y(3), 5);  // 4.5
    EXPECT_EQ(view.length(3), 5);
    // A picture has one size wherever it stands.
    EXPECT_EQ(view.rect({ 1, 0, 3, 3 }).width, view.rect({ 2, 0, 3, 3 }).width);
    EXPECT_EQ(view.rect({ 1, 1, 3, 3 }), (rt::Rect { 22, 2, 5, 5 }));
    // A length that is not zero keeps a pixel, however small the scale.
    rt::View tiny({ 1000, 1000 }, { 10, 10 });
    EXPECT_EQ(tiny.length(1), 1);
    EXPECT_EQ(tiny.length(0), 0);

    // Every surface pixel of a scene pixel goes back to it, and the bars lie
    // outside the scene.
    for (int scene_x = 0; scene_x < 100; ++scene_x) {
        for (double surface_x = 20 + scene_x * 1.5; surface_x < 20 + (scene_x + 1) * 1.5; surface_x += 0.25)
            ASSERT_EQ(view.to_scene(surface_x, 0).x, scene_x) << surface_x;
    }
    EXPECT_LT(view.to_scene(19.9, 0).x, 0);
    EXPECT_GE(view.to_scene(170, 0).x, 100);
    // A point and the corner it maps to agree.
    EXPECT_EQ(view.to_scene(view.x(40), view.y(60)), (rt::Point { 40, 60 }));
}

}
