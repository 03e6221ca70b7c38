#include "sdl_internal.h"

#include "reader_bridge.h"
#include "x11_presenter.h"

#include <SDL_ttf.h>

#if !defined(_WIN32)
#include "x11_errors.h"
#endif

#include <string>
#include <string_view>

namespace rt {

namespace {

// The displays that SDL tries, as the environment names them.
std::string displays_tried()
{
#if defined(_WIN32)
    return "tried the Windows desktop";
#else
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    bool x11_only = driver && std::string_view(driver) == "x11";
    bool wayland_only = driver && std::string_view(driver) == "wayland";
    std::string tried;
    auto name = [&](const char* variable, bool wanted) {
        if (!wanted)
            return;
        const char* value = SDL_getenv(variable);
        if (!tried.empty())
            tried += " and ";
        tried += value ? std::string(variable) + "=" + value : std::string(variable) + " (not set)";
    };
    name("WAYLAND_DISPLAY", !x11_only && (wayland_only || SDL_getenv("WAYLAND_DISPLAY")));
    name("DISPLAY", !wayland_only);
    return "tried " + tried;
#endif
}

// A surface over the picture's embedded pixels, which SDL only reads from.
SDL_Surface* picture_surface(const ImageAsset& image)
{
    Size size = image.size();
    if (size.width == 0)
        throw StartupError("cannot decode image " + std::string(image.name) + ": not a pixel block of the size it declares");
    auto* pixels = const_cast<unsigned char*>(image.pixels().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, size.width, size.height, 32, size.width * 4, SDL_PIXELFORMAT_BGRA32);
    if (!surface)
        throw StartupError(sdl_error(("cannot load image " + std::string(image.name)).c_str()));
    return surface;
}

}

std::string sdl_error(const char* what)
{
    return std::string(what) + ": " + SDL_GetError();
}

SdlBackend::SdlBackend(const Options& options)
    : m_options(options)
    , m_scene_size(options.scene_size)
    , m_first_size(options.scene_size)
{
#if !defined(_WIN32)
    // Without a driver asked for, take the display the environment names:
    // probing for one that is not there makes some client libraries print
    // complaints of their own.
    if (!SDL_getenv("SDL_VIDEODRIVER")) {
        bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
        bool x11 = SDL_getenv("DISPLAY") != nullptr;
        if (!wayland && !x11)
            throw StartupError("cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set");
        if (!wayland)
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    ignore_late_x_wakeups();
#endif
    // SDL grabs the pointer on every press, so that a drag out of the window
    // keeps reporting, and lets go on the release: two round trips to the X
    // server for each click, while reading events. A press here is handled
    // as the button goes down and no drag matters; a burst of a thousand
    // clicks would otherwise take a quarter of a second just to read.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // A desktop program, not a game: SDL would hold off the screen saver
    // and the lock while the window is open (asking the session to inhibit
    // them, for "My SDL application"), and ask a compositor to step aside
    // for its window. The saver and the lock start as they do with the
    // desktop's own programs, and anything SDL tells the desktop about the
    // program carries the program's name.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw StartupError("cannot open a display: " + displays_tried() + ": " + SDL_GetError());
    // Without a display SDL falls back to a driver that draws nowhere; a
    // window nobody can see is no start, unless that driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")
        && !(wanted && std::string_view(wanted) == driver)) {
        SDL_Quit();
        throw StartupError("cannot open a display: " + displays_tried() + ", and none answered");
    }
#if !defined(_WIN32)
    if (driver && std::string_view(driver) == "x11") {
        leave_in_one_line_on_lost_display(options.program);
    }
#endif
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw StartupError(sdl_error("cannot start the font renderer"));
    }
    // From here on the destructor's clean-up is needed if anything fails.
    try {
        SDL_Rect place = first_window(options.scene_size);
        m_window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, window_flags);
        if (!m_window)
            throw StartupError(sdl_error("cannot create the window"));
        choose_surface(driver);
#if !defined(_WIN32)
        if (driver && std::string_view(driver) == "x11")
            leave_in_one_line_if_destroyed(m_window);
#endif
        follow_desktop_scale();

        load_pictures();
        for (const FontAsset* font : options.fonts)
            font_at(*font, font->pixel_size);

        if (options.icon)
            m_icon = picture_surface(*options.icon);
        // Keys press and move the focus; nothing on the screen takes typed
        // text, so no input method may catch the letters first.
        SDL_StopTextInput();
        // The first window fits the usable area with the window manager's
        // frame: asked for before the window is shown where the window
        // manager answers that, else as SDL reports it once shown.
        std::optional<FrameBorders> frame = asked_frame_borders(m_window);
        if (frame)
            fit_with_frame(*frame);
        SDL_ShowWindow(m_window);
        if (!frame) {
            FrameBorders shown;
            if (SDL_GetWindowBordersSize(m_window, &shown.top, &shown.left, &shown.bottom, &shown.right) == 0)
                fit_with_frame(shown);
        }
    } catch (...) {
        release();
        throw;
    }
}

SdlBackend::~SdlBackend()
{
    release();
}

void SdlBackend::release()
{
    // The reader bridge lets go of the window before it goes.
    m_reader.reset();
    for (auto& [key, frame] : m_scaled_frames)
        SDL_FreeSurface(frame);
    m_scaled_frames.clear();
    for (auto& [image, picture] : m_pictures)
        SDL_FreeSurface(picture.strip);
    m_pictures.clear();
    for (auto& [key, line] : m_texts)
        SDL_FreeSurface(line.surface);
    m_texts.clear();
    m_text_recency.clear();
    m_text_bytes = 0;
    if (m_icon)
        SDL_FreeSurface(m_icon);
    m_icon = nullptr;
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font);
    m_fonts.clear();
    for (auto& [key, font] : m_outlined_fonts)
        TTF_CloseFont(font);
    m_outlined_fonts.clear();
    // The window owns its surface, or the presenter does.
    m_presenter.reset();
    m_surface = nullptr;
#if !defined(_WIN32)
    leave_in_one_line_if_destroyed(nullptr);
#endif
    if (m_window)
        SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (TTF_WasInit())
        TTF_Quit();
    if (SDL_WasInit(0))
        SDL_Quit();
}

void SdlBackend::set_icon()
{
    if (!m_icon)
        return;
    SDL_SetWindowIcon(m_window, m_icon);
    SDL_FreeSurface(m_icon);
    m_icon = nullptr;
}

void SdlBackend::load_pictures()
{
    for (const ImageAsset* image : m_options.images) {
        Size whole = image->size();
        if (whole.width != 0 && image->frame_size().width == 0)
            throw StartupError("image " + std::string(image->name) + " does not hold its frames");
        // The blocks' B G R A order is the pixel format that SDL_ttf renders
        // text in, so everything the screen draws comes in one format.
        SDL_Surface* strip = picture_surface(*image);
        m_pictures[image] = { strip, whole.width / image->frames, whole.height };
    }
}

ScreenMetrics SdlBackend::metrics() const
{
    Size size;
    SDL_GetWindowSize(m_window, &size.width, &size.height);
    const double scale = desktop_scale(m_window);
    return { size.width / scale, size.height / scale };
}

void SdlBackend::set_scene(Size size, double)
{
    if (size == m_scene_size)
        return;
    m_scene_size = size;
    m_shown.forget();
}

}
