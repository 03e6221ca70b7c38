#include "node_script.h"

#include "runtime/core/view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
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

// A window too short for the least scale: as wide, and taller.
TEST(View, ASurfaceGrowsDownwardForTheLeastScaleNeverWider)
{
    struct Case {
        rt::Size scene;
        rt::Size window;
        double least;
        rt::Size surface;
    };
    const std::vector<Case> cases {
        // Fits at a larger scale: the window itself.
        { { 200, 400 }, { 600, 1500 }, 2.0, { 600, 1500 } },
        // Too short: as tall as the least scale makes the scene.
        { { 200, 400 }, { 600, 300 }, 2.0, { 600, 800 } },
        // Too narrow for the least scale too: the width's scale, no wider.
        { { 200, 400 }, { 300, 300 }, 2.0, { 300, 600 } },
        // No least scale: the window.
        { { 960, 540 }, { 320, 180 }, 0.0, { 320, 180 } },
        // The scene's height at the scale, up to a whole pixel.
        { { 203, 463 }, { 960, 540 }, 1.375 * 3, { 960, 1910 } },
    };
    for (const auto& [scene, window, least, surface] : cases) {
        const rt::Size found = rt::View::surface_for(scene, window, least);
        EXPECT_EQ(found, surface) << scene.width << "x" << scene.height << " on " << window.width << "x" << window.height << " at " << least;
        // The view on it shows the scene at the scale asked for, or the width's.
        const rt::View view(scene, found);
        EXPECT_GE(view.scale(), std::min(least, static_cast<double>(window.width) / scene.width));
    }
}

#ifndef _WIN32
// Each width and each height up to 4000, beside a few of the other, on both
// of the program's scene shapes.
std::vector<std::pair<rt::Size, rt::Size>> every_size()
{
    std::vector<std::pair<rt::Size, rt::Size>> sizes;
    for (rt::Size scene : { rt::Size { 960, 540 }, rt::Size { 413, 232 }, rt::Size { 203, 463 } }) {
        for (int along = 1; along <= 4000; ++along) {
            for (int other : { 1, 540, 541, 960, 1080, 2532 }) {
                sizes.push_back({ scene, { along, other } });
                sizes.push_back({ scene, { other, along } });
            }
        }
    }
    return sizes;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// What the view makes of a scene on a surface, value by value: its scale and
// area on every size; on every 97th, each scene x and y from just outside
// the scene to just past its end, exact and rounded, and lengths whole,
// halved and negative.
std::string view_values(rt::Size scene, rt::Size surface, bool all_positions)
{
    rt::View view(scene, surface);
    rt::Rect area = view.area();
    std::string line = number(view.scale()) + " " + std::to_string(area.x) + " " + std::to_string(area.y) + " " + std::to_string(area.width) + " "
        + std::to_string(area.height);
    if (all_positions) {
        for (int v = -2; v <= scene.width + 2; ++v)
            line += " " + std::to_string(view.x(v)) + " " + number(view.exact_x(v));
        for (int v = -2; v <= scene.height + 2; ++v)
            line += " " + std::to_string(view.y(v));
        for (double length : { 0.5, 1.0, 1.5, 2.0, 12.0, 24.0, 48.0, 200.0 })
            line += " " + std::to_string(view.length(length)) + " " + std::to_string(view.length(-length));
    }
    for (double least : { 0.0, 1.0, 4.0 / 3, 1.375, 2.75, 4.125 }) {
        const rt::Size grown = rt::View::surface_for(scene, surface, least);
        line += " " + std::to_string(grown.width) + " " + std::to_string(grown.height);
    }
    return line;
}

// The page's script draws by its own copy of the rule (runtime/page/view.js),
// beside the C++ view that maps the pointer and the mirror; the two must
// agree to the pixel on every size, or a press would land beside what it
// pressed and the program's first frame would jump.
TEST(View, ThePageScriptHasTheSameRuleOnEverySize)
{
    std::string cases;
    std::string want;
    std::size_t count = 0;
    for (auto [scene, surface] : every_size()) {
        const bool all_positions = count++ % 97 == 0;
        cases += std::to_string(scene.width) + " " + std::to_string(scene.height) + " " + std::to_string(surface.width) + " "
            + std::to_string(surface.height) + (all_positions ? " 1\n" : " 0\n");
        want += view_values(scene, surface, all_positions) + "\n";
    }
    const std::string script = R"(
const fs = require('fs');
const [code, cases, want] = process.argv.slice(2).map((path) => fs.readFileSync(path, 'utf8'));
const [rtView, rtViewSurface] = new Function(code + '; return [rtView, rtViewSurface];')();
const wanted = want.trim().split('\n');
let out = 'same';
cases.trim().split('\n').every((line, i) => {
  const [sw, sh, w, h, all] = line.split(' ').map(Number);
  const view = rtView([sw, sh], [w, h]);
  const got = [view.scale, ...view.area];
  if (all) {
    for (let v = -2; v <= sw + 2; ++v) got.push(view.x(v), view.exactX(v));
    for (let v = -2; v <= sh + 2; ++v) got.push(view.y(v));
    for (const length of [0.5, 1, 1.5, 2, 12, 24, 48, 200]) got.push(view.length(length), view.length(-length));
  }
  for (const least of [0, 1, 4 / 3, 1.375, 2.75, 4.125]) got.push(...rtViewSurface([sw, sh], [w, h], least));
  const said = wanted[i].split(' ').map(Number);
  const at = said.findIndex((value, k) => value !== got[k]);
  if (at < 0 && said.length === got.length) return true;
  out = `${sw} x ${sh} on ${w} x ${h}: value ${at} is ${said[at]} in C++, ${got[at]} in the page's script`;
  return false;
});
console.log(out);
)";
    std::ifstream view_script(PAGE_VIEW_SCRIPT);
    std::string code((std::istreambuf_iterator<char>(view_script)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(code.empty()) << PAGE_VIEW_SCRIPT;
    auto run = corvella::testing::run_node(script, { { "view.js", code }, { "cases", cases }, { "want", want } });
    ASSERT_EQ(run.status, 0) << "node failed (it comes with tools/install-deps)";
    EXPECT_EQ(run.out, "same\n");
}

#endif

}
