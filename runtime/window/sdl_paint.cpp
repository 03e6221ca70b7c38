#include "sdl_internal.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace rt {

namespace {

bool overlap(Rect a, Rect b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool covers(Rect outer, Rect inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

}

SDL_Rect sdl_rect(Rect r)
{
    return { r.x, r.y, r.width, r.height };
}

void SdlBackend::adopt_scale(double previous)
{
    if (previous == m_view.scale())
        return;
    for (auto& [key, frame] : m_scaled_frames)
        SDL_FreeSurface(frame);
    m_scaled_frames.clear();
    // Lines and faces at a pixel size that this scale no longer asks for.
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.pixel_size != pixel_size_of(*it->second.font)) {
            SDL_FreeSurface(it->second.surface);
            m_text_bytes -= it->second.bytes;
            m_text_recency.erase(it->second.recency);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_fonts.begin(); it != m_fonts.end();) {
        const FontAsset& asset = *it->first.first;
        int size = it->first.second;
        if (size != pixel_size_of(asset) && size != asset.pixel_size) {
            TTF_CloseFont(it->second);
            it = m_fonts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_outlined_fonts.begin(); it != m_outlined_fonts.end();) {
        if (std::get<1>(it->first) != pixel_size_of(*std::get<0>(it->first))) {
            TTF_CloseFont(it->second);
            it = m_outlined_fonts.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Surface* SdlBackend::scaled_frame(const ImageAsset& image, const Picture& picture, int frame)
{
    auto key = std::make_pair(&image, frame);
    if (auto it = m_scaled_frames.find(key); it != m_scaled_frames.end())
        return it->second;
    int width = std::max(1, m_view.length(picture.frame_width));
    int height = std::max(1, m_view.length(picture.height));
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_BGRA32);
    if (!scaled)
        return nullptr;
    // Copied as they are, alpha included, and blended when drawn.
    SDL_Rect source { frame * picture.frame_width, 0, picture.frame_width, picture.height };
    SDL_SetSurfaceBlendMode(picture.strip, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(picture.strip, &source, scaled, nullptr);
    SDL_SetSurfaceBlendMode(picture.strip, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_BLEND);
    // Run-length encoded, a blit copies the opaque runs whole and skips the
    // clear ones instead of blending pixel by pixel: in a whole frame at
    // 3840 x 2160 the pictures and lines then take a quarter of the time.
    SDL_SetSurfaceRLE(scaled, 1);
    m_scaled_frames.emplace(key, scaled);
    return scaled;
}

Rect SdlBackend::box_of(const DrawCall& drawn)
{
    return std::visit(Overloaded {
        // The background fills the window, bars and all.
        [&](const FillCall&) { return Rect { 0, 0, m_view.surface().width, m_view.surface().height }; },
        [&](const ImageCall& call) -> Rect {
            auto it = m_pictures.find(call.image);
            if (it == m_pictures.end() || call.frame < 0 || call.frame >= call.image->frames)
                return {};
            const Picture& picture = it->second;
            return m_view.rect({ call.at.x, call.at.y, picture.frame_width, picture.height });
        },
        [&](const TextCall& call) -> Rect {
            const Line* line = line_for(call);
            if (!line)
                return {};
            // The line is rendered in window pixels; placing it on whole ones
            // keeps every row of its glyphs. It stands by its glyphs, a halo
            // reaching beyond them.
            const int glyphs = line->surface->w - 2 * line->margin;
            double left = m_view.exact_x(call.at.x);
            if (call.align == Align::Center)
                left -= glyphs / 2.0;
            else if (call.align == Align::Right)
                left -= glyphs;
            return { View::whole(left) - line->margin, m_view.y(call.at.y) - line->margin, line->surface->w, line->surface->h };
        },
        [&](const OutlineCall& call) { return m_view.rect(call.rect); },
    }, drawn);
}

void SdlBackend::paint(SDL_Surface* target, Rect clip)
{
    const DrawList& frame = m_shown.list();
    SDL_Rect clip_rect = sdl_rect(clip);
    SDL_SetClipRect(target, &clip_rect);
    // The letterbox bars are black; where the scene's fill comes first and
    // covers the area, clearing it first would only be undone.
    bool filled = !frame.calls.empty() && std::holds_alternative<FillCall>(frame.calls.front()) && covers(m_shown.box(0), clip);
    if (!filled)
        SDL_FillRect(target, &clip_rect, SDL_MapRGB(target->format, 0, 0, 0));
    for (std::size_t i = 0; i < frame.calls.size(); ++i) {
        const Rect box = m_shown.box(i);
        if (!overlap(box, clip))
            continue;
        SDL_Rect at = sdl_rect(box);
        std::visit(Overloaded {
            [&](const FillCall& call) { SDL_FillRect(target, &at, SDL_MapRGB(target->format, call.color.r, call.color.g, call.color.b)); },
            [&](const ImageCall& call) {
                if (SDL_Surface* picture = scaled_frame(*call.image, m_pictures.at(call.image), call.frame))
                    SDL_BlitSurface(picture, nullptr, target, &at);
            },
            [&](const TextCall& call) {
                if (const Line* line = line_for(call))
                    SDL_BlitSurface(line->surface, nullptr, target, &at);
            },
            [&](const OutlineCall& call) {
                const int side = std::min({ std::max(1, m_view.length(call.width)), (at.w + 1) / 2, (at.h + 1) / 2 });
                const SDL_Rect sides[4] {
                    { at.x, at.y, at.w, side },
                    { at.x, at.y + at.h - side, at.w, side },
                    { at.x, at.y + side, side, at.h - 2 * side },
                    { at.x + at.w - side, at.y + side, side, at.h - 2 * side },
                };
                SDL_FillRects(target, sides, 4, SDL_MapRGB(target->format, call.color.r, call.color.g, call.color.b));
            },
        }, frame.calls[i]);
    }
    SDL_SetClipRect(target, nullptr);
}

void SdlBackend::show(const DrawList& frame)
{
    ++m_frame_number;
    SDL_Surface* surface = surface_to_draw();
    if (!surface)
        throw std::runtime_error(sdl_error("cannot draw into the window"));
    View view(m_scene_size, { surface->w, surface->h });
    if (surface != m_surface || view != m_view)
        m_shown.forget();
    m_surface = surface;
    double previous = m_view.scale();
    m_view = view;
    adopt_scale(previous);

    keep_lines_shown(frame);
    const Rect window { 0, 0, m_surface->w, m_surface->h };
    m_redrawn = m_shown.replace(frame, window, [this](const DrawCall& call) { return box_of(call); });
    for (Rect rect : m_redrawn)
        paint(m_surface, rect);

    // Shown at once, not paced to the display rate: a frame costs only what
    // changed, a frame that changes nothing is not sent at all, and input
    // that comes faster than frames are drawn is worked off without them.
    // Pacing would only hold a press back behind the frame before it.
    if (!m_redrawn.empty()) {
        std::vector<SDL_Rect> rects;
        for (Rect rect : m_redrawn)
            rects.push_back(sdl_rect(rect));
        present(rects);
    }
    if (!m_shown_first_frame) {
        // Set once the window shows its first frame, which need not wait for it.
        set_icon();
        m_shown_first_frame = true;
    }
}

}
