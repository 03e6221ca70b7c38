/*
 * Renders lines of text into surfaces at the window's pixel size and caches them together with the
 * fonts they need. A line is looked up by a key made of all that shapes its pixels, and rendered
 * only when missing, with its halo beneath it if it has one. The cached lines share a byte count
 * and a recency list, newest first, from which the oldest are freed once a budget is passed. Lines
 * stamped with the current frame number are spared, so the frame number must advance before a new
 * frame's lines are looked up.
 */
#include "sdl_internal.h"

#include "halo.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace rt {

TTF_Font* SdlBackend::font_at(const FontAsset& asset, int pixel_size)
{
    auto key = std::make_pair(&asset, pixel_size);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    // The font reads its glyphs from the asset's bytes as it needs them, so these must stay in
    // place while it is open; the 1 has SDL_ttf close the stream with the font.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(asset.bytes().data(), static_cast<int>(asset.bytes().size())), 1, pixel_size);
    if (!font)
        throw StartupError("cannot load font " + std::string(asset.name) + ": " + TTF_GetError());
    if (asset.hinting == Hinting::Off)
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    m_fonts.emplace(key, font);
    return font;
}

TTF_Font* SdlBackend::outlined_font_at(const FontAsset& asset, int pixel_size, int outline)
{
    auto key = std::make_tuple(&asset, pixel_size, outline);
    if (auto it = m_outlined_fonts.find(key); it != m_outlined_fonts.end())
        return it->second;
    // A face of its own: setting the outline on the plain one would empty
    // its cache of glyphs at every switch.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(asset.bytes().data(), static_cast<int>(asset.bytes().size())), 1, pixel_size);
    // A failure is returned here, where font_at throws: a line can do without a stroked halo, not
    // without its face.
    if (!font)
        return nullptr;
    if (asset.hinting == Hinting::Off)
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    TTF_SetFontOutline(font, outline);
    m_outlined_fonts.emplace(key, font);
    return font;
}

int SdlBackend::pixel_size_of(const FontAsset& font) const
{
    // At least 1, as a small scale could round the size down to 0.
    return std::max(1, m_view.length(font.pixel_size));
}

int SdlBackend::reach_of(const Halo& halo) const
{
    return std::max(1, m_view.length(halo.width));
}

std::string SdlBackend::line_key(const TextCall& call) const
{
    const FontAsset& font = *call.font;
    int pixel_size = pixel_size_of(font);
    std::string key;
    key.reserve(call.text.size() + font.name.size() + 24);
    key.append(font.name).append(1, '\0').append(std::to_string(pixel_size)).append(1, '\0');
    key.append({ static_cast<char>(call.color.r), static_cast<char>(call.color.g), static_cast<char>(call.color.b) });
    // After the colour's three bytes comes a digit of the reach with a halo and a NUL without one,
    // so the two forms cannot be confused.
    if (call.halo) {
        key.append(std::to_string(reach_of(*call.halo))).append(1, '\0');
        key.append({ static_cast<char>(call.halo->color.r), static_cast<char>(call.halo->color.g), static_cast<char>(call.halo->color.b) });
    }
    key.append(1, '\0').append(call.text);
    return key;
}

SdlBackend::Line* SdlBackend::kept_line(const std::string& key)
{
    auto it = m_texts.find(key);
    if (it == m_texts.end())
        return nullptr;
    Line& line = it->second;
    line.used_in_frame = m_frame_number;
    // Splicing moves the node without copying it, so the iterator stored in the line stays valid.
    m_text_recency.splice(m_text_recency.begin(), m_text_recency, line.recency);
    return &line;
}

// Run before the frame's new lines are rendered: it stamps those already cached, which trimming
// would otherwise free just before they are drawn.
void SdlBackend::keep_lines_shown(const DrawList& frame)
{
    for (const DrawCall& call : frame.calls) {
        if (auto text = std::get_if<TextCall>(&call))
            kept_line(line_key(*text));
    }
}

std::size_t SdlBackend::text_cache_budget() const
{
    // Four bytes a pixel: a 3840 x 2160 window takes 33,177,600 bytes, a twelfth of which is
    // 2,764,800, used if above the least budget.
    const std::size_t window_bytes = static_cast<std::size_t>(m_view.surface().width) * static_cast<std::size_t>(m_view.surface().height) * 4;
    return std::max(text_cache_least_budget, window_bytes / 12);
}

const SdlBackend::Line* SdlBackend::line_for(const TextCall& call)
{
    std::string key = line_key(call);
    if (const Line* line = kept_line(key))
        return line;

    const FontAsset& font = *call.font;
    const int pixel_size = pixel_size_of(font);
    ++m_lines_rendered;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_at(font, pixel_size), call.text.c_str(),
        { call.color.r, call.color.g, call.color.b, 255 });
    // Nothing is cached on failure, so the next call for this line tries again.
    if (!surface)
        return nullptr;
    int margin = 0;
    if (call.halo) {
        const int reach = reach_of(*call.halo);
        std::vector<Uint8> halo;
        if (reach > m_options.largest_grown_halo)
            halo = halo_stroked(outlined_font_at(font, pixel_size, reach), call.text, surface, reach);
        // Reached for a small halo, and for a large one whose stroking gave nothing.
        if (halo.empty())
            halo = halo_grown(surface, reach);
        // If this gives no surface, the plain line is kept with margin 0, so it is still placed by
        // its glyphs.
        if (SDL_Surface* haloed = over_halo(surface, halo, call.color, call.halo->color, reach)) {
            SDL_FreeSurface(surface);
            surface = haloed;
            margin = reach;
        }
    }
    // Encoded for blitting, as the pictures' frames are.
    SDL_SetSurfaceRLE(surface, 1);
    // Pushed first, since the line stores the iterator to its own node.
    m_text_recency.push_front(key);
    Line line { surface, &font, pixel_size, margin, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h),
        m_frame_number, m_text_recency.begin() };
    m_text_bytes += line.bytes;
    const Line* made = &m_texts.emplace(std::move(key), line).first->second;
    // The new line carries the current frame number, so trimming cannot free what is about to be
    // returned.
    trim_text_cache();
    return made;
}

void SdlBackend::trim_text_cache()
{
    const std::size_t budget = text_cache_budget();
    while (m_text_bytes > budget && !m_text_recency.empty()) {
        auto oldest = m_texts.find(m_text_recency.back());
        // The rest is newer still: all of it is in this frame.
        if (oldest->second.used_in_frame == m_frame_number)
            return;
        SDL_FreeSurface(oldest->second.surface);
        m_text_bytes -= oldest->second.bytes;
        m_texts.erase(oldest);
        m_text_recency.pop_back();
    }
}

}
