// The embedded pictures' pixel blocks: what the runtime accepts as one.
#include "runtime/core/assets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<unsigned char> block(rt::Size size) { return rt::make_pixel_block(size, {}); }

TEST(PixelBlock, SizeOnlyWhenTheBytesAreWhatTheHeaderPromises)
{
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        rt::Size size;
    };
    std::vector<unsigned char> short_one = block({ 4, 4 });
    short_one.pop_back();
    std::vector<unsigned char> long_one = block({ 4, 4 });
    long_one.push_back(0);
    std::vector<unsigned char> other_magic = block({ 4, 4 });
    other_magic[0] = 'X';
    // 2^31 x 2^31 pixels of 4 bytes is 2^64 bytes: a product that wraps to 0
    // would match the empty block behind the header.
    std::vector<unsigned char> huge = block({ 1, 1 });
    // Cutting the block to its header leaves no pixel bytes. The two dimensions start at bytes 8
    // and 12, low byte first, so clearing the 1 in the low byte and setting the top byte to 0x80
    // makes each 0x80000000, which is 2^31.
    huge.resize(rt::pixel_block_header);
    huge[8] = huge[12] = 0;
    huge[11] = huge[15] = 0x80;
    const Case cases[] = {
        { "whole", block({ 12, 3 }), { 12, 3 } },
        { "one pixel short", short_one, {} },
        { "one byte over", long_one, {} },
        { "another format", other_magic, {} },
        { "no pixels at all", block({ 0, 5 }), {} },
        { "a size whose byte count wraps", huge, {} },
        { "header cut off", { 'C', 'V', 'P', 'I' }, {} },
    };
    for (const Case& c : cases) {
        // A refused block has to give the default size in both fields, so { 0, 5 } must not come
        // back with its height of 5.
        rt::Size got = rt::pixel_block_size(c.bytes);
        EXPECT_EQ(got.width, c.size.width) << c.what;
        EXPECT_EQ(got.height, c.size.height) << c.what;
    }
}

TEST(PixelBlock, FramesDivideTheStrip)
{
    std::vector<unsigned char> strip = block({ 12, 3 });
    rt::ImageAsset three { "three", strip.data(), strip.data() + strip.size(), 3 };
    // 12 columns in 3 frames are 4 each; 5 does not divide 12, so the frame width must be 0, not a
    // rounded 2.
    rt::ImageAsset five { "five", strip.data(), strip.data() + strip.size(), 5 };
    EXPECT_EQ(three.frame_size().width, 4);
    EXPECT_EQ(three.frame_size().height, 3);
    // The pixels are the whole strip's, without the header.
    EXPECT_EQ(three.pixels().size(), 12u * 3u * 4u);
    EXPECT_EQ(five.frame_size().width, 0);
}

}
