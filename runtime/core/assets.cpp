/*
 * Reads two embedded formats byte by byte: the program's own pixel blocks, little-endian, and
 * TrueType tables, big-endian. pixel_block_size() is the gate for images: ImageAsset's size, frame
 * size and pixels all rest on it, so a malformed block comes out as empty. make_pixel_block()
 * writes the layout that it checks. face_metrics() finds its tables through find_table() before
 * reading any field.
 */
#include "assets.h"

#include <algorithm>
#include <cstdint>

namespace rt {

namespace {

// Its 8 characters put width at offset 8 and height at 12; another length would break those
// offsets and pixel_block_header.
constexpr std::string_view magic = "CVPIXEL1";

// Bounds are the caller's to check. Each byte is widened before its shift, since a byte promoted
// to int could overflow at 24.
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

std::uint32_t read_be(std::span<const unsigned char> bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The offset of a TrueType table, or 0 if the face has none of that tag or
// it is shorter than `needed`.
std::size_t find_table(std::span<const unsigned char> face, std::string_view tag, std::size_t needed)
{
    if (face.size() < 12)
        return 0;
    std::size_t tables = read_be(face, 4, 2);
    for (std::size_t i = 0; i < tables; ++i) {
        // Records of 16 bytes follow the 12-byte header, so record 2 starts at 44.
        std::size_t record = 12 + 16 * i;
        if (record + 16 > face.size())
            return 0;
        if (!std::equal(tag.begin(), tag.end(), face.begin() + static_cast<std::ptrdiff_t>(record)))
            continue;
        std::size_t offset = read_be(face, record + 8, 4);
        std::size_t length = read_be(face, record + 12, 4);
        if (length < needed || offset + needed > face.size())
            return 0;
        return offset;
    }
    return 0;
}

}

std::optional<FaceMetrics> face_metrics(std::span<const unsigned char> face)
{
    std::size_t head = find_table(face, "head", 54);
    std::size_t hhea = find_table(face, "hhea", 36);
    if (!head || !hhea)
        return std::nullopt;
    FaceMetrics metrics;
    metrics.units_per_em = static_cast<int>(read_be(face, head + 18, 2));
    // The ascent is signed: 0xFF38 must become -200, not 65336.
    metrics.ascender = static_cast<std::int16_t>(read_be(face, hhea + 4, 2));
    if (metrics.units_per_em == 0)
        return std::nullopt;
    return metrics;
}

Size pixel_block_size(std::span<const unsigned char> block)
{
    if (block.size() < pixel_block_header || !std::equal(magic.begin(), magic.end(), block.begin()))
        return {};
    std::uint64_t width = read_le32(block, 8);
    std::uint64_t height = read_le32(block, 12);
    // Sizes a screen could show; the product below cannot overflow.
    if (width == 0 || height == 0 || width > 16384 || height > 16384)
        return {};
    // The match is exact: a 2 x 3 block needs 24 bytes after its header, 40 in all.
    if (block.size() - pixel_block_header != width * height * 4)
        return {};
    return { static_cast<int>(width), static_cast<int>(height) };
}

std::vector<unsigned char> make_pixel_block(Size size, std::span<const unsigned char> pixels)
{
    std::vector<unsigned char> block(magic.begin(), magic.end());
    append_le32(block, static_cast<std::uint32_t>(std::max(size.width, 0)));
    append_le32(block, static_cast<std::uint32_t>(std::max(size.height, 0)));
    std::size_t wanted = static_cast<std::size_t>(std::max(size.width, 0)) * static_cast<std::size_t>(std::max(size.height, 0)) * 4;
    // Surplus pixels are dropped here and missing ones zeroed by the resize: 2 x 1 given 5 bytes
    // copies 5 and adds 3.
    block.insert(block.end(), pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, pixels.size())));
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
    // Testing frames first avoids a division by zero. A strip 100 wide with 3 frames leaves 1 over
    // and is refused.
    if (frames <= 0 || whole.width % frames != 0)
        return {};
    return { whole.width / frames, whole.height };
}

std::span<const unsigned char> ImageAsset::pixels() const
{
    if (size().width == 0)
        return {};
    return bytes().subspan(pixel_block_header);
}

}
