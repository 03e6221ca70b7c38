// Start-up failures of the real backend. SDL's dummy video driver stands in
// for a display, so these need no X server.
#include "assets/assets.h"
#include "runtime/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A header that promises a 4 x 4 picture, and no pixels.
const std::vector<unsigned char> truncated = [] {
    std::vector<unsigned char> block = rt::make_pixel_block({ 4, 4 }, {});
    block.resize(rt::pixel_block_header);
    return block;
}();

struct BadAsset {
    const char* name;
    rt::ImageAsset image;
    const char* message;
};

void PrintTo(const BadAsset& bad, std::ostream* os) { *os << bad.name; }

class StartupFailures : public testing::TestWithParam<BadAsset> {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
};

TEST_P(StartupFailures, NameWhatFailed)
{
    const BadAsset& bad = GetParam();
    try {
        rt::SdlBackend backend({ .title = "test", .scene_size = { 96, 54 }, .images = { &bad.image }, .fonts = corvella::assets::fonts() });
        FAIL() << "started with a broken image";
    } catch (const rt::StartupError& error) {
        EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(SdlBackend, StartupFailures,
    testing::Values(
        BadAsset { "Truncated", { "spr_truncated", truncated.data(), truncated.data() + truncated.size(), 1 }, "cannot decode image spr_truncated" },
        // The real picture, claimed to hold more frames than it does.
        BadAsset { "WrongFrameCount",
            { "spr_wrongFrames", corvella::assets::maker_mark_image.begin, corvella::assets::maker_mark_image.end, 5 },
            "image spr_wrongFrames does not hold its frames" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlBackend, StartsWithTheRealAssets)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_NO_THROW(rt::SdlBackend({ .title = "test",
        .scene_size = { 960, 540 },
        .images = corvella::assets::screen_images(),
        .fonts = corvella::assets::fonts(),
        .icon = &corvella::assets::icon_image }));
}

}
