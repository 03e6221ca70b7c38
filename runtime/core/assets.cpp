/*
 * Builds and reads pixel blocks: a 16-byte header, then the pixels. Every reader goes through
 * pixel_block_size, so a damaged block shows up as 0 x 0 or an empty span.
 */
#include "assets.h"

#include <algorithm>
#include <cstdint>

namespace rt {

namespace {

constexpr std::string_view magic = "CVPIXEL1";

std::uint32_t read_le32(std::span<const unsigned char> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8)
        | (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

void append_le32(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

}

Size pixel_block_size(std::span<const unsigned char> block)
{
    // The length is tested first, so the header reads stay in range and the subtraction below
    // cannot wrap.
    if (block.size() < pixel_block_header || !std::equal(magic.begin(), magic.end(), block.begin()))
        return {};
    std::uint64_t width = read_le32(block, 8);
    std::uint64_t height = read_le32(block, 12);
    // Sizes a screen could show; the product below cannot overflow.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        return {};
    // The length must match exactly: a 2 x 3 block is 16 + 24 = 40 bytes.
    if (block.size() - pixel_block_header != width * height * 4)
        return {};
    return { static_cast<int>(width), static_cast<int>(height) };
}

std::vector<unsigned char> make_pixel_block(Size size, std::span<const unsigned char> pixels)
{
    std::vector<unsigned char> block(magic.begin(), magic.end());
    append_le32(block, static_cast<std::uint32_t>(std::max(size.width, 0)));
    append_le32(block, static_cast<std::uint32_t>(std::max(size.height, 0)));
    // A negative side counts as 0 and leaves only the header, which pixel_block_size reports as 0
    // x 0.
    std::size_t wanted = static_cast<std::size_t>(std::max(size.width, 0)) * static_cast<std::size_t>(std::max(size.height, 0)) * 4;
    block.insert(block.end(), pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, pixels.size())));
    // Fills in missing pixels with zero bytes; surplus ones were already cut off by the min above.
    block.resize(pixel_block_header + wanted, 0);
    return block;
}

Size ImageAsset::size() const
{
    return pixel_block_size(bytes());
}

Size ImageAsset::frame_size() const
{
    Size whole = size();
    // A strip of 0 x 0 passes this test and still gives 0 x 0 below.
    if (frames <= 0 || whole.width % frames != 0)
        return {};
    return { whole.width / frames, whole.height };
}

std::span<const unsigned char> ImageAsset::pixels() const
{
    // Without this check, subspan could start past the end of a block shorter than its header,
    // which is undefined.
    if (size().width == 0)
        return {};
    return bytes().subspan(pixel_block_header);
}

}
