#include "runtime/core/view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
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

#ifndef _WIN32
// What a view makes of a scene on a surface, one line of numbers: the area,
// then the sums of x(), y() and length() over scene values (every seventh
// position), which a single
// differing pixel changes.
const char* const ViewLine = "%d %d %d %d %d %d %d %d %lld %lld %lld\n";

std::vector<std::pair<rt::Size, rt::Size>> every_size()
{
    // Each width and each height up to 4000, beside a few of the other.
    std::vector<std::pair<rt::Size, rt::Size>> sizes;
    for (rt::Size scene : { rt::Size { 960, 540 }, rt::Size { 270, 480 } }) {
        for (int along = 1; along <= 4000; ++along) {
            for (int other : { 1, 540, 541, 960, 1080, 2532 }) {
                sizes.push_back({ scene, { along, other } });
                sizes.push_back({ scene, { other, along } });
            }
        }
    }
    return sizes;
}

std::string view_line(rt::Size scene, rt::Size surface)
{
    rt::View view(scene, surface);
    long long xs = 0, ys = 0, lengths = 0;
    for (int v = -2; v <= scene.width; v += 7)
        xs += view.x(v);
    for (int v = -2; v <= scene.height; v += 7)
        ys += view.y(v);
    for (double length : { 0.5, 1.0, 1.5, 2.0, 12.0, 24.0, 48.0, 200.0 })
        lengths += view.length(length) + view.length(-length);
    rt::Rect area = view.area();
    char line[200];
    std::snprintf(line, sizeof line, ViewLine, scene.width, scene.height, surface.width, surface.height, area.x, area.y, area.width, area.height, xs, ys,
        lengths);
    return line;
}

// The page's script places the program's first frame before the program has
// loaded, by its own copy of the rule (runtime/page/view.js); the two must
// agree to the pixel on every size, or the program's frame would jump.
TEST(View, ThePageScriptHasTheSameRuleOnEverySize)
{
    auto sizes = every_size();
    std::string sizes_text;
    std::string want;
    for (auto [scene, surface] : sizes) {
        sizes_text += std::to_string(scene.width) + " " + std::to_string(scene.height) + " " + std::to_string(surface.width) + " "
            + std::to_string(surface.height) + "\n";
        want += view_line(scene, surface);
    }
    auto folder = std::filesystem::temp_directory_path() / ("view_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "sizes.txt") << sizes_text;
    std::ofstream(folder / "run.js") << R"(
const fs = require('fs');
const rtView = new Function(fs.readFileSync(process.argv[2], 'utf8') + '; return rtView;')();
let out = '';
for (const line of fs.readFileSync(process.argv[3], 'utf8').trim().split('\n')) {
  const [sw, sh, w, h] = line.split(' ').map(Number);
  const view = rtView([sw, sh], [w, h]);
  let xs = 0, ys = 0, lengths = 0;
  for (let v = -2; v <= sw; v += 7) xs += view.x(v);
  for (let v = -2; v <= sh; v += 7) ys += view.y(v);
  for (const length of [0.5, 1, 1.5, 2, 12, 24, 48, 200]) lengths += view.length(length) + view.length(-length);
  out += [sw, sh, w, h, ...view.area, xs, ys, lengths].join(' ') + '\n';
}
process.stdout.write(out);
)";
    std::string command = "node " + (folder / "run.js").string() + " " PAGE_VIEW_SCRIPT " " + (folder / "sizes.txt").string();
    FILE* node = popen(command.c_str(), "r");
    ASSERT_NE(node, nullptr) << command;
    std::string got;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, node))
        got.append(buffer, read);
    int status = pclose(node);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(status, 0) << command << " failed (node comes with tools/install-deps)";
    ASSERT_EQ(got.size(), want.size());
    // The first line that differs, rather than two long texts.
    std::size_t at = 0;
    while (at < want.size() && got.compare(at, want.find('\n', at) - at, want, at, want.find('\n', at) - at) == 0)
        at = want.find('\n', at) + 1;
    EXPECT_EQ(at, want.size()) << "C++:  " << want.substr(at, want.find('\n', at) - at) << "\npage: " << got.substr(at, got.find('\n', at) - at);
}

#endif

}
