#include "sdl_backend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <vector>

namespace rt {

namespace {

constexpr auto frame_interval = std::chrono::microseconds(16'667);
// Rendered lines kept for reuse; the screen shows a dozen at a time.
constexpr std::size_t text_cache_limit = 256;

XErrorHandler previous_x_error_handler = nullptr;

// While SDL waits for events it sends itself wake-up messages to its own
// window over a second X connection. One that the server handles after the
// window is gone, as at the end of the program, fails with BadWindow, and
// Xlib's default handler would turn that into exit status 1. We send no X
// events of our own, so that failure never matters.
int ignore_late_wakeups(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return previous_x_error_handler ? previous_x_error_handler(display, error) : 0;
}

std::string sdl_error(const char* what)
{
    return std::string(what) + ": " + SDL_GetError();
}

SDL_RWops* read_memory(std::span<const unsigned char> bytes)
{
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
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

// The line's glyphs, in `text`, over a halo of `ink` that reaches `reach`
// pixels beyond their edges on every side. The result is `reach` pixels
// larger on every side; nullptr if it cannot be made. The halo is grown from
// the glyphs' own coverage: a pixel covered c (of one) has the glyph's edge
// about c - 1/2 pixel beyond its centre, so a pixel d away from it lies
// c + reach - d inside the halo, which makes it that opaque. That costs a
// fraction of rasterising the line again with FreeType's stroker (which
// would add milliseconds to the first frame), and lines up with the glyphs
// by construction.
SDL_Surface* over_halo(SDL_Surface* glyphs, Color text, Color ink, int reach)
{
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(glyphs))
        return nullptr;
    const int w = glyphs->w;
    const int h = glyphs->h;
    const int width = w + 2 * reach;
    const int height = h + 2 * reach;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;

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
    const Uint32 ink_rgb = static_cast<Uint32>(ink.r) << 16 | static_cast<Uint32>(ink.g) << 8 | ink.b;
    // Row by row and tap by tap, so that the compiler can take many pixels
    // at once; of the taps at one distance only the most covered counts.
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
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < width; ++x) {
            // The glyph over the halo, in straight alpha.
            const int glyph = centre[x];
            const int below = halo[static_cast<std::size_t>(x)];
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

std::optional<InputEvent> translate_key(const SDL_KeyboardEvent& event)
{
    using Type = InputEvent::Type;
    const SDL_Keycode code = event.keysym.sym;
    if (code == SDLK_ESCAPE)
        return InputEvent { Type::Escape };
    // Shortcuts of the desktop and of other programs are not ours.
    if (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))
        return std::nullopt;
    auto key = [](Key key, char letter = 0) { return InputEvent { Type::Key, {}, { key, letter } }; };
    switch (code) {
    case SDLK_TAB:
        return key((event.keysym.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab);
    case SDLK_UP:
        return key(Key::Up);
    case SDLK_DOWN:
        return key(Key::Down);
    case SDLK_LEFT:
        return key(Key::Left);
    case SDLK_RIGHT:
        return key(Key::Right);
    default:
        break;
    }
    // Moving the focus repeats while the key is held; pressing does not, so
    // a held Enter cannot run through suggestions and restarts.
    if (event.repeat)
        return std::nullopt;
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_SPACE)
        return key(Key::Press);
    if (code >= SDLK_a && code <= SDLK_z)
        return key(Key::Letter, static_cast<char>('A' + (code - SDLK_a)));
    return std::nullopt;
}

std::optional<InputEvent> translate(const SDL_Event& event)
{
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
        return InputEvent { Type::Quit };
    case SDL_MOUSEMOTION:
        return InputEvent { Type::PointerMove, { event.motion.x, event.motion.y } };
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            return InputEvent { Type::PointerMove, { event.button.x, event.button.y } };
        return InputEvent { Type::Press, { event.button.x, event.button.y } };
    case SDL_KEYDOWN:
        return translate_key(event.key);
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_LEAVE:
            return InputEvent { Type::PointerLeave };
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            return InputEvent { Type::Redraw };
        default:
            return std::nullopt;
        }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        return InputEvent { Type::Redraw };
    default:
        return std::nullopt;
    }
}

}

SdlBackend::SdlBackend(const Options& options)
    : m_options(options)
{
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
    if (!previous_x_error_handler)
        previous_x_error_handler = XSetErrorHandler(ignore_late_wakeups);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw StartupError(sdl_error("cannot open a display"));
    // Without a display SDL falls back to a driver that draws nowhere; a
    // window nobody can see is no start, unless that driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")
        && !(wanted && std::string_view(wanted) == driver)) {
        SDL_Quit();
        throw StartupError("cannot open a display: no display found (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
    if (TTF_Init() != 0) {
        SDL_Quit();
        throw StartupError(sdl_error("cannot start the font renderer"));
    }
    // From here on the destructor's clean-up is needed if anything fails.
    try {
        m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
            options.scene_size.width, options.scene_size.height,
            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window)
            throw StartupError(sdl_error("cannot create the window"));
        // SDL's own software renderer: the screen is a dozen small pictures
        // and lines of text, redrawn only on input, which it draws in well
        // under a millisecond, while a GPU renderer first loads a graphics
        // driver and, without a GPU, compiles its shaders on the CPU; that
        // would make up most of the program's start-up time.
        // Its pixels go to the window directly (shared memory on X11), not
        // through a texture of a GPU renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        if (!m_renderer)
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m_renderer)
            throw StartupError(sdl_error("cannot create a renderer"));
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(m_renderer, &info) == 0)
            m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        if (SDL_RenderSetLogicalSize(m_renderer, options.scene_size.width, options.scene_size.height) != 0)
            throw StartupError(sdl_error("cannot set the scene size"));

        load_images();
        for (const FontAsset* font : options.fonts)
            font_at(*font, font->pixel_size);

        if (options.icon)
            m_icon = picture_surface(*options.icon);
        // Keys press and move the focus; nothing on the screen takes typed
        // text, so no input method may catch the letters first.
        SDL_StopTextInput();
        SDL_ShowWindow(m_window);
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
    drop_textures();
    if (m_icon)
        SDL_FreeSurface(m_icon);
    m_icon = nullptr;
    for (auto& [key, font] : m_fonts)
        TTF_CloseFont(font);
    m_fonts.clear();
    if (m_renderer)
        SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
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

void SdlBackend::load_images()
{
    for (const ImageAsset* image : m_options.images) {
        Size whole = image->size();
        if (whole.width != 0 && image->frame_size().width == 0)
            throw StartupError("image " + std::string(image->name) + " does not hold its frames");
        // The blocks' B G R A order is the pixel format that SDL_ttf renders
        // text in, so every texture the screen draws has one format.
        SDL_Surface* picture = picture_surface(*image);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, picture);
        SDL_FreeSurface(picture);
        if (!texture)
            throw StartupError(sdl_error(("cannot load image " + std::string(image->name)).c_str()));
        m_images[image] = { texture, whole.width, whole.height };
    }
}

void SdlBackend::drop_textures()
{
    for (auto& [image, texture] : m_images)
        SDL_DestroyTexture(texture.texture);
    m_images.clear();
    for (auto& [key, texture] : m_texts)
        SDL_DestroyTexture(texture.texture);
    m_texts.clear();
}

float SdlBackend::pixel_scale() const
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &width, &height) != 0 || width <= 0 || height <= 0)
        return 1.0f;
    float scale = std::min(static_cast<float>(width) / static_cast<float>(m_options.scene_size.width),
        static_cast<float>(height) / static_cast<float>(m_options.scene_size.height));
    return scale > 0.0f ? scale : 1.0f;
}

TTF_Font* SdlBackend::font_at(const FontAsset& asset, int pixel_size)
{
    auto key = std::make_pair(&asset, pixel_size);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFontRW(read_memory(asset.bytes()), 1, pixel_size);
    if (!font)
        throw StartupError("cannot load font " + std::string(asset.name) + ": " + TTF_GetError());
    if (asset.hinting == Hinting::Off)
        TTF_SetFontHinting(font, TTF_HINTING_NONE);
    m_fonts.emplace(key, font);
    return font;
}

const SdlBackend::Texture& SdlBackend::text_texture(std::string_view text, const FontAsset& font, Color color, int pixel_size, const std::optional<TextHalo>& halo)
{
    std::string key;
    key.reserve(text.size() + font.name.size() + 24);
    key.append(font.name).append(1, '\0').append(std::to_string(pixel_size)).append(1, '\0');
    key.append({ static_cast<char>(color.r), static_cast<char>(color.g), static_cast<char>(color.b) });
    if (halo) {
        key.append(std::to_string(halo->reach)).append(1, '\0');
        key.append({ static_cast<char>(halo->color.r), static_cast<char>(halo->color.g), static_cast<char>(halo->color.b) });
    }
    key.append(1, '\0').append(text);
    if (auto it = m_texts.find(key); it != m_texts.end())
        return it->second;

    if (m_texts.size() >= text_cache_limit) {
        for (auto& [unused, texture] : m_texts)
            SDL_DestroyTexture(texture.texture);
        m_texts.clear();
    }
    Texture made;
    std::string line(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_at(font, pixel_size), line.c_str(), { color.r, color.g, color.b, 255 });
    if (surface && halo) {
        if (SDL_Surface* haloed = over_halo(surface, color, halo->color, halo->reach)) {
            SDL_FreeSurface(surface);
            surface = haloed;
            made.margin = halo->reach;
        }
    }
    if (surface) {
        made.texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
    }
    return m_texts.emplace(std::move(key), made).first->second;
}

void SdlBackend::begin_frame()
{
    // The letterbox bars stay black; the scene's own fill covers the scene.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
}

void SdlBackend::fill(Color color)
{
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, 255);
    SDL_Rect scene { 0, 0, m_options.scene_size.width, m_options.scene_size.height };
    SDL_RenderFillRect(m_renderer, &scene);
}

void SdlBackend::draw_image(const ImageAsset& image, int frame, Point at)
{
    auto it = m_images.find(&image);
    if (it == m_images.end())
        return;
    if (frame < 0 || frame >= image.frames)
        return;
    // Checked at load: the texture is exactly `frames` frames wide.
    const Texture& strip = it->second;
    int width = strip.width / image.frames;
    SDL_Rect source { frame * width, 0, width, strip.height };
    SDL_Rect target { at.x, at.y, width, strip.height };
    SDL_RenderCopy(m_renderer, strip.texture, &source, &target);
}

void SdlBackend::draw_text(std::string_view text, const FontAsset& font, Color color, Align align, Point at, std::optional<Halo> halo)
{
    if (text.empty())
        return;
    float scale = pixel_scale();
    int pixel_size = std::max(1, static_cast<int>(std::lround(static_cast<float>(font.pixel_size) * scale)));
    std::optional<TextHalo> in_pixels;
    if (halo)
        in_pixels = TextHalo { halo->color, std::max(1, static_cast<int>(std::lround(halo->width * scale))) };
    const Texture& texture = text_texture(text, font, color, pixel_size, in_pixels);
    if (!texture.texture)
        return;
    // The texture is in window pixels; the target rectangle is in scene
    // pixels. The line is placed by its glyphs, the halo reaching beyond.
    float margin = static_cast<float>(texture.margin) / scale;
    float width = static_cast<float>(texture.width) / scale;
    float height = static_cast<float>(texture.height) / scale;
    float x = static_cast<float>(at.x);
    if (align == Align::Center)
        x -= width / 2.0f - margin;
    else if (align == Align::Right)
        x -= width - 2.0f * margin;
    // Glyphs are rasterised for whole window pixels; a text placed between
    // two would be resampled and lose rows, so snap it to the pixel grid.
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    auto snap = [&](float scene, int offset) {
        return std::round((scene + static_cast<float>(offset)) * scale) / scale - static_cast<float>(offset);
    };
    SDL_FRect target { snap(x, viewport.x) - margin, snap(static_cast<float>(at.y), viewport.y) - margin, width, height };
    SDL_RenderCopyF(m_renderer, texture.texture, nullptr, &target);
}

void SdlBackend::draw_outline(Rect rect, Color color, int width)
{
    SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, 255);
    const SDL_Rect sides[4] {
        { rect.x, rect.y, rect.width, width },
        { rect.x, rect.y + rect.height - width, rect.width, width },
        { rect.x, rect.y + width, width, rect.height - 2 * width },
        { rect.x + rect.width - width, rect.y + width, width, rect.height - 2 * width },
    };
    SDL_RenderFillRects(m_renderer, sides, 4);
}

void SdlBackend::end_frame()
{
    // Without vsync, consecutive frames are paced to the display rate; the
    // first frame after a pause is shown at once.
    if (!m_vsync) {
        auto due = m_last_present + frame_interval;
        auto now = std::chrono::steady_clock::now();
        if (now < due)
            std::this_thread::sleep_for(due - now);
    }
    SDL_RenderPresent(m_renderer);
    m_last_present = std::chrono::steady_clock::now();
    if (!m_shown_first_frame) {
        // Set once the window shows its first frame, which need not wait for it.
        set_icon();
        m_shown_first_frame = true;
    }
}

std::optional<InputEvent> SdlBackend::take(const SDL_Event& event)
{
    if (event.type == SDL_RENDER_DEVICE_RESET) {
        // The renderer lost every texture; make the pictures again.
        drop_textures();
        load_images();
    }
    return translate(event);
}

std::optional<InputEvent> SdlBackend::poll()
{
    // Nothing in the queue can change the first frame: what the window
    // reports about being mapped and exposed, or a pointer already over it,
    // is read in the next pass. Reading events takes round trips to the X
    // server that would delay the first frame by most of a millisecond.
    if (!m_shown_first_frame)
        return std::nullopt;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (auto taken = take(event))
            return taken;
    }
    return std::nullopt;
}

std::optional<InputEvent> SdlBackend::wait()
{
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (auto taken = take(event))
            return taken;
    }
    return std::nullopt;
}

void SdlBackend::open_url(const std::string& url)
{
    // SDL hands the address to the desktop's opener directly, without a shell.
    SDL_OpenURL(url.c_str());
}

}
