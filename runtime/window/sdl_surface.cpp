#include "sdl_internal.h"

#include "x11_presenter.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace rt {

void SdlBackend::choose_surface(const char* driver)
{
    // The window's own surface, drawn in software: the screen is a dozen
    // small pictures and lines of text, redrawn only where input changed it,
    // while a GPU renderer first loads a graphics driver and, without a GPU,
    // compiles its shaders on the CPU; that would make up most of the
    // program's start-up time. On X11 the surface is shared memory that the
    // server copies from directly. Drivers without a surface of their own
    // (Wayland) give one through a texture, which needs the hint left alone.
    if (!driver || std::string_view(driver) != "x11")
        return;
    // SDL makes that surface only in a pixel format it knows; on other
    // screens (30-bit deep colour) it gives one through a texture of its
    // renderer instead, in a format of its own, from which the same pixels
    // reach the screen. SDL decides once, on the first surface asked for.
    if (SDL_GetWindowPixelFormat(m_window) != SDL_PIXELFORMAT_UNKNOWN) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    const std::string prefix = m_options.program.empty() ? std::string() : m_options.program + ": ";
    // Where SDL has no renderer either (8-bit screens), the frame goes to
    // the screen with XPutImage.
    if (!SDL_GetWindowSurface(m_window)) {
        m_presenter = X11Presenter::open(m_window);
        const std::string visual = m_presenter ? std::string() : X11Presenter::screen_visual(m_window);
        if (!visual.empty()) {
            // Made again in the screen's own visual, with its colours.
            int x = 0;
            int y = 0;
            int width = 0;
            int height = 0;
            SDL_GetWindowPosition(m_window, &x, &y);
            SDL_GetWindowSize(m_window, &width, &height);
            SDL_DestroyWindow(m_window);
            SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, visual.c_str());
            m_window = SDL_CreateWindow(m_options.title.c_str(), x, y, width, height, window_flags);
            if (!m_window)
                throw StartupError(sdl_error("cannot create the window"));
            m_presenter = X11Presenter::open(m_window);
        }
        if (m_presenter) {
            SDL_ClearError();
            if (m_options.debug) {
                std::fprintf(stderr, "%sthe X screen's pixel format has no software framebuffer nor renderer in SDL; drawing with XPutImage in %s\n",
                    prefix.c_str(), m_presenter->describe());
            }
            return;
        }
    }
    if (m_options.debug)
        std::fprintf(stderr, "%sthe X screen's pixel format has no software framebuffer; drawing through SDL's accelerated window surface\n", prefix.c_str());
}

SDL_Surface* SdlBackend::surface_to_draw()
{
    SDL_Surface* surface = window_surface();
    // Another program may make the window larger than a surface can be
    // (32767 x 32767 is 4 GiB of pixels): it is made smaller again, in its
    // own shape, until one can be had, rather than not drawn at all.
    for (int tries = 0; !surface && tries < 16; ++tries) {
        const std::string why = SDL_GetError();
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        if (width <= 1 && height <= 1)
            break;
        const int smaller_width = std::max(1, width * 7 / 10);
        const int smaller_height = std::max(1, height * 7 / 10);
        SDL_SetWindowSize(m_window, smaller_width, smaller_height);
        surface = window_surface();
        if (surface && m_options.debug) {
            const std::string prefix = m_options.program.empty() ? std::string() : m_options.program + ": ";
            std::fprintf(stderr, "%sno surface for a window of %d x %d (%s); made it %d x %d\n", prefix.c_str(), width, height,
                why.c_str(), smaller_width, smaller_height);
        }
    }
    return surface;
}

SDL_Surface* SdlBackend::window_surface()
{
    if (!m_presenter)
        return SDL_GetWindowSurface(m_window);
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(m_window, &width, &height);
    return m_presenter->surface(width, height);
}

void SdlBackend::present(const std::vector<SDL_Rect>& rects)
{
    if (m_presenter)
        m_presenter->present(rects);
    else
        SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
}

namespace {

SdlBackend::Pixels pixels_of(const SDL_Surface* surface)
{
    SdlBackend::Pixels pixels;
    pixels.width = surface->w;
    pixels.height = surface->h;
    pixels.data.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch);
        pixels.data.insert(pixels.data.end(), row, row + surface->w);
    }
    return pixels;
}

}

SdlBackend::Pixels SdlBackend::window_pixels() const
{
    return m_surface ? pixels_of(m_surface) : Pixels {};
}

SdlBackend::Pixels SdlBackend::whole_frame_pixels()
{
    if (!m_surface)
        return {};
    SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, m_surface->w, m_surface->h, 32, m_surface->format->format);
    if (!blank)
        return {};
    paint(blank, { 0, 0, blank->w, blank->h });
    Pixels pixels = pixels_of(blank);
    SDL_FreeSurface(blank);
    return pixels;
}

}
