/*
 * Computes a line's box from the faces' metric tables, without drawing anything. The text is
 * decoded from UTF-8, its advances are summed in face units, and the sum is scaled to pixels once,
 * so rounding does not build up from character to character.
 */
#include "text_box.h"

#include "assets.h"
#include "embedded_face_metrics.h"

#include <stdexcept>
#include <string>

namespace corvella::assets {

namespace {

const FaceMetrics& metrics_of(const rt::FontAsset& font)
{
    // Fonts are told apart by address, so a copy of a font asset is refused.
    if (&font == &font_VerdanaTwelve)
        return body_face;
    if (&font == &font_BabyBumpTwentyFour)
        return title_face;
    throw std::invalid_argument("no metrics for the font " + std::string(font.name));
}

int advance_of(const FaceMetrics& face, char32_t character)
{
    // Keeps the index inside the table: "A", U+0041, reads entry 33.
    if (character < FaceMetrics::first || character > FaceMetrics::last)
        return face.missing;
    return face.advances[character - FaceMetrics::first];
}

// The sum of the advances of the UTF-8 text's characters; each byte of a
// broken sequence counts as a missing character.
long advances_of(const FaceMetrics& face, std::string_view text)
{
    long sum = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // 0 marks a byte that cannot start a character, such as a stray continuation byte.
        const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        // The shift leaves the lead's payload bits: C3 A9 gives 3, then 3 * 64 + 41 = 0xE9.
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            whole = (next & 0xC0) == 0x80;
            character = character << 6 | (next & 0x3F);
        }
        if (!whole) {
            sum += face.missing;
            // Steps one byte only, so in E2 82 41 the first two count as missing and the "A" still
            // counts as itself.
            ++i;
            continue;
        }
        sum += advance_of(face, character);
        i += static_cast<std::size_t>(length);
    }
    return sum;
}

// Units of the face at the font's size, rounded up to whole pixels.
int pixels(long units, const FaceMetrics& face, const rt::FontAsset& font)
{
    const long scaled = units * font.pixel_size;
    // For example, 1000 units at 12 pixels and 2048 to the em make 5.86, hence 6.
    return static_cast<int>((scaled + face.units_per_em - 1) / face.units_per_em);
}

}

rt::Rect text_box(const rt::FontAsset& font, std::string_view text, rt::Align align, rt::Point at)
{
    const FaceMetrics& face = metrics_of(font);
    const int width = pixels(advances_of(face, text), face, font);
    const int height = pixels(face.ascender - face.descender, face, font);
    int left = at.x;
    if (align == rt::Align::Center)
        left -= width / 2;
    else if (align == rt::Align::Right)
        left -= width;
    return { left, at.y, width, height };
}

}
