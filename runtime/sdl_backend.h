#pragma once

#include "assets.h"
#include "canvas.h"
#include "input.h"
#include "system.h"

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

union SDL_Event;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace rt {

// Thrown when the window cannot be set up; the message names what failed.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The real window: SDL for the window, input and drawing, SDL_ttf for the
// text. The pictures come as pixel blocks and need no decoder.
//
// The scene keeps its own size; a larger or smaller window shows it scaled
// to fit, letterboxed, with pointer positions mapped back to the scene. Text
// is rasterised at the window's real pixel size, so it stays sharp when the
// scene is scaled up.
class SdlBackend final : public Canvas, public InputSource, public System {
public:
    struct Options {
        std::string title;
        Size scene_size;
        // Made into textures up front, so a damaged picture stops the
        // program at start instead of leaving a gap later.
        std::vector<const ImageAsset*> images;
        std::vector<const FontAsset*> fonts;
        const ImageAsset* icon = nullptr;
    };

    // Throws StartupError.
    explicit SdlBackend(const Options&);
    ~SdlBackend() override;

    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Backend backend() { return { *this, *this, *this }; }

    void begin_frame() override;
    void fill(Color) override;
    void draw_image(const ImageAsset&, int frame, Point at) override;
    void draw_text(std::string_view text, const FontAsset&, Color, Align, Point at, std::optional<Halo>) override;
    void draw_outline(Rect, Color, int width) override;
    void end_frame() override;

    std::optional<InputEvent> poll() override;
    std::optional<InputEvent> wait() override;

    void open_url(const std::string& url) override;

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // How far a text's halo reaches beyond its glyphs on every side.
        int margin = 0;
    };
    // A halo, reaching so many window pixels.
    struct TextHalo {
        Color color;
        int reach = 1;
    };

    void release();
    void set_icon();
    // Reacts to the event where the backend itself must, then translates it.
    std::optional<InputEvent> take(const SDL_Event&);
    void load_images();
    void drop_textures();
    // Window pixels per scene pixel.
    float pixel_scale() const;
    TTF_Font* font_at(const FontAsset&, int pixel_size);
    const Texture& text_texture(std::string_view text, const FontAsset&, Color, int pixel_size, const std::optional<TextHalo>&);

    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_vsync = false;
    bool m_shown_first_frame = false;
    SDL_Surface* m_icon = nullptr;
    std::chrono::steady_clock::time_point m_last_present {};
    std::map<const ImageAsset*, Texture> m_images;
    std::map<std::pair<const FontAsset*, int>, TTF_Font*> m_fonts;
    std::unordered_map<std::string, Texture> m_texts;
};

}
