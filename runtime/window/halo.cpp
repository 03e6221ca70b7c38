#include "halo.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace rt {

// The halo under glyphs `w` x `h`, `reach` pixels larger on every side, as
// one coverage byte a pixel. It is grown from the glyphs' own coverage: a
// pixel covered c (of one) has the glyph's edge about c - 1/2 pixel beyond
// its centre, so a pixel d away from it lies c + reach - d inside the halo,
// which makes it that opaque. That costs a fraction of rasterising the line
// again with FreeType's stroker while the reach is small, and lines up with
// the glyphs by construction. Empty if the glyphs are not in ARGB8888.
std::vector<Uint8> halo_grown(SDL_Surface* glyphs, int reach)
{
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(glyphs))
        return {};
    const int w = glyphs->w;
    const int h = glyphs->h;
    const int width = w + 2 * reach;
    const int height = h + 2 * reach;

    // The rows are taken in runs of `lanes` pixels, a whole number of runs
    // each, which the compiler turns into vector instructions.
    constexpr std::size_t lanes = 16;
    const std::size_t span = (static_cast<std::size_t>(width) + lanes - 1) / lanes * lanes;
    // The glyphs' coverage with `2 * reach` empty pixels all round and a run
    // more on the right, so that every tap below reads inside it.
    const int pad = 2 * reach;
    const int stride = w + 2 * pad + static_cast<int>(lanes);
    std::vector<Uint8> cover(static_cast<std::size_t>(stride * (h + 2 * pad)));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
        Uint8* to = &cover[static_cast<std::size_t>((y + pad) * stride + pad)];
        for (int x = 0; x < w; ++x)
            to[x] = static_cast<Uint8>(row[x] >> 24);
    }
    // The pixels nearer than reach + 1, by what their distance adds to the
    // coverage (reach - d, of 255); all that add a whole one or more are
    // alike: any coverage there makes the halo opaque.
    std::map<int, std::vector<std::ptrdiff_t>> taps;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            double distance = std::hypot(dx, dy);
            if (distance < reach + 1)
                taps[std::min(255, static_cast<int>(std::lround((reach - distance) * 255)))].push_back(dy * stride + dx);
        }
    }
    // Row by row and tap by tap, so that the compiler can take many pixels
    // at once; of the taps at one distance only the most covered counts.
    std::vector<Uint8> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<Uint8> halo(span);
    std::vector<Uint8> most(span);
    for (int y = 0; y < height; ++y) {
        // Output pixel (x, y) lies over coverage pixel (x + reach, y + reach).
        const Uint8* centre = &cover[static_cast<std::size_t>((y + reach) * stride + reach)];
        std::fill(halo.begin(), halo.end(), Uint8 { 0 });
        for (const auto& [added, offsets] : taps) {
            std::fill(most.begin(), most.end(), Uint8 { 0 });
            for (std::ptrdiff_t offset : offsets) {
                const Uint8* from = centre + offset;
                for (std::size_t x = 0; x < span; x += lanes) {
                    for (std::size_t k = 0; k < lanes; ++k)
                        most[x + k] = std::max(most[x + k], from[x + k]);
                }
            }
            for (std::size_t x = 0; x < span; x += lanes) {
                for (std::size_t k = 0; k < lanes; ++k) {
                    const int covered = most[x + k];
                    const int inside = covered == 0 ? 0 : std::clamp(covered + added, 0, 255);
                    halo[x + k] = std::max(halo[x + k], static_cast<Uint8>(inside));
                }
            }
        }
        std::copy_n(halo.begin(), width, out.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return out;
}

// The halo of `text` as FreeType's stroker draws it: the glyphs' outlines
// grown by `reach` with round joins, which is the shape that halo_grown
// approximates pixel by pixel, rasterised once at the line's size. SDL_ttf
// renders the stroked line `reach` pixels larger on every side than the
// plain one, the glyphs in the same places. Empty if it cannot be had at
// that size.
std::vector<Uint8> halo_stroked(TTF_Font* outlined, const std::string& text, SDL_Surface* glyphs, int reach)
{
    if (!outlined)
        return {};
    SDL_Surface* stroked = TTF_RenderUTF8_Blended(outlined, text.c_str(), { 255, 255, 255, 255 });
    if (!stroked)
        return {};
    const int width = glyphs->w + 2 * reach;
    const int height = glyphs->h + 2 * reach;
    std::vector<Uint8> out;
    if (stroked->w == width && stroked->h == height && stroked->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(stroked)) {
        out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(stroked->pixels) + y * stroked->pitch);
            for (int x = 0; x < width; ++x)
                out[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = static_cast<Uint8>(row[x] >> 24);
        }
    }
    SDL_FreeSurface(stroked);
    return out;
}

// The line's glyphs, in `text`, over the halo of `ink` whose coverage is
// `halo` (`reach` pixels larger on every side than the glyphs); nullptr if
// it cannot be made.
SDL_Surface* over_halo(SDL_Surface* glyphs, const std::vector<Uint8>& halo, Color text, Color ink, int reach)
{
    const int w = glyphs->w;
    const int h = glyphs->h;
    const int width = w + 2 * reach;
    const int height = h + 2 * reach;
    if (halo.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    const Uint32 ink_rgb = static_cast<Uint32>(ink.r) << 16 | static_cast<Uint32>(ink.g) << 8 | ink.b;
    for (int y = 0; y < height; ++y) {
        const Uint8* below_row = &halo[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)];
        const bool glyph_row = y >= reach && y < reach + h;
        const auto* glyphs_row = glyph_row
            ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + (y - reach) * glyphs->pitch)
            : nullptr;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            // The glyph over the halo, in straight alpha.
            const int glyph = glyphs_row && x >= reach && x < reach + w ? static_cast<int>(glyphs_row[x - reach] >> 24) : 0;
            const int below = below_row[x];
            if (glyph == 0) {
                row[x] = static_cast<Uint32>(below) << 24 | ink_rgb;
                continue;
            }
            const int under = below * (255 - glyph) / 255;
            const int alpha = glyph + under;
            auto mix = [&](Uint8 over, Uint8 base) {
                // Mostly the halo is opaque under a glyph.
                const int sum = over * glyph + base * under;
                return static_cast<Uint32>(alpha == 255 ? (sum + 127) / 255 : (sum + alpha / 2) / alpha);
            };
            row[x] = static_cast<Uint32>(alpha) << 24 | mix(text.r, ink.r) << 16 | mix(text.g, ink.g) << 8 | mix(text.b, ink.b);
        }
    }
    return out;
}

}
