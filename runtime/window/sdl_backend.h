#pragma once

#include "runtime/core/assets.h"
#include "runtime/core/canvas.h"
#include "runtime/core/input.h"
#include "runtime/core/screen.h"
#include "runtime/core/system.h"
#include "runtime/core/view.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

union SDL_Event;
struct SDL_Rect;
struct SDL_Surface;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;
typedef struct _XDisplay Display;

namespace rt {

class ReaderBridge;
class X11Presenter;

// Thrown when the window cannot be set up; the message names what failed.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window manager's frame round a window, in pixels on each side.
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The real window: SDL for the window and input, SDL_ttf for the text. The
// pictures come as pixel blocks and need no decoder.
//
// The scene keeps its own size; a larger or smaller window shows it scaled
// to fit, letterboxed, with pointer positions mapped back to the scene. Text
// is rasterised at the window's real pixel size, so it stays sharp when the
// scene is scaled up.
//
// Frames are drawn in software straight into the window's surface, and only
// where they differ from the frame on the screen: each frame's calls are
// kept and compared with the last frame's, the rectangles where the two
// differ are drawn again (every call of the new frame, clipped to them) and
// only those go to the screen. A frame thus costs what changed, not the
// window's size, and leaves exactly the pixels that drawing it whole would.
// A resize, an expose or a new scale redraws everything.
class SdlBackend final : public Canvas, public InputSource, public System, public Screen {
public:
    struct Options {
        std::string title;
        // Starts the one message that the backend prints itself: the one
        // for a display that has gone away, which cannot wait for a caller.
        std::string program {};
        // The scene's size at first, which the first window takes.
        Size scene_size;
        // Made ready up front, so a damaged picture stops the program at
        // start instead of leaving a gap later.
        std::vector<const ImageAsset*> images;
        std::vector<const FontAsset*> fonts;
        const ImageAsset* icon = nullptr;
        // Says on stderr, in one line each, where the window is drawn in a
        // way other than the usual one (the accelerated surface).
        bool debug = false;
        // How far a halo may reach, in window pixels, to be grown from the
        // glyphs' coverage; farther ones FreeType's stroker draws, in the
        // same shape. Growing costs the line's area times the reach squared,
        // the stroker about the line's area: at three times the scene's
        // size the stroker is already the cheaper. 4 holds every halo of up
        // to twice the scene's size, which thus looks as it always did.
        int largest_grown_halo = 4;
    };

    // Throws StartupError.
    explicit SdlBackend(const Options&);
    ~SdlBackend() override;

    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Backend backend() { return { *this, *this, *this, *this }; }

    std::optional<InputEvent> poll() override;
    std::optional<InputEvent> wait() override;
    bool pending() override;
    bool quit_pending() override;

    void open_url(const std::string& url) override;
    // Screen readers hear the window through ReaderBridge, once one is on.
    void announce(std::string_view) override;
    void copy_text(const std::string& text, std::string_view copied, std::string_view not_copied) override;
    bool wants_description() override;
    void describe(const std::vector<ReaderNode>&) override;

    // The window in the desktop's logical pixels. A window does not scroll:
    // the scene fits it whatever the least scale.
    ScreenMetrics metrics() const override;
    void set_scene(Size, double least_scale) override;
    Size scene_size() const override { return m_scene_size; }

    // For tests and checks. The pixels, in the window surface's format.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> data;
        friend bool operator==(const Pixels&, const Pixels&) = default;
    };
    // The window's pixels as the last frame left them.
    Pixels window_pixels() const;
    // The last frame drawn whole onto an empty surface of the window's size.
    Pixels whole_frame_pixels();
    // The rectangles, in window pixels, that the last frame redrew.
    const std::vector<Rect>& last_redrawn() const { return m_redrawn; }
    std::uint64_t frames_drawn() const { return m_frame_number; }
    std::size_t text_cache_bytes() const { return m_text_bytes; }
    // How many lines of text have been rendered since the start.
    std::uint64_t lines_rendered() const { return m_lines_rendered; }
    SDL_Window* window() const { return m_window; }

    // The bytes of rendered lines of text (at four bytes a pixel) kept for
    // reuse: a twelfth of the bytes of the window's own pixels, and at least
    // text_cache_least_budget. The least recently used go first, where
    // every frame uses the lines it shows, drawn again or not; the lines of
    // the frame being drawn are kept beyond the budget. Lines grow with the
    // window's area as it does, so the busiest screen fits at any size: the
    // lines of every screen together take about 2.5 MiB at 3840 x 2160 (a
    // budget of 4 MiB) and 10.1 MiB at 7680 x 4320 (10.5 MiB).
    std::size_t text_cache_budget() const;
    static constexpr std::size_t text_cache_least_budget = 4 << 20;

protected:
    void show(const DrawList&) override;

private:
    struct Picture {
        SDL_Surface* strip = nullptr;
        int frame_width = 0;
        int height = 0;
    };
    struct Line {
        SDL_Surface* surface = nullptr;
        const FontAsset* font = nullptr;
        int pixel_size = 0;
        // How far a halo reaches beyond the glyphs on every side.
        int margin = 0;
        std::size_t bytes = 0;
        std::uint64_t used_in_frame = 0;
        std::list<std::string>::iterator recency;
    };

    void release();
    // Gives the hidden first window the size the desktop's scale asks for,
    // fitted to the usable area; on Windows the window keeps its size on
    // the screen from then on as its monitor's scale changes.
    void follow_desktop_scale();
    // Makes the window smaller where it does not fit the usable area
    // together with the window manager's frame, and places it again.
    void fit_with_frame(const FrameBorders&);
    // How the window's surface is made, before it is first asked for.
    void choose_surface(const char* driver);
    // The surface that a frame is drawn into, and its rectangles' way to
    // the screen: SDL's window surface, or the presenter's.
    SDL_Surface* window_surface();
    // The window's surface, the window made smaller where it is too large
    // to have one; null if none can be had at any size.
    SDL_Surface* surface_to_draw();
    void present(const std::vector<SDL_Rect>&);
    void set_icon();
    void watch_for_reader();
    // With a reader on, every key goes to it first, as the window system's
    // event (SDL's system events), and a key it consumes is dropped: the
    // key event of SDL's own that follows it is not taken.
    void hand_keys_to_reader();
    bool reader_takes(const SDL_Event&);
    // Whether a press of Escape waits behind the event being taken.
    bool escape_waiting();
    // Reacts to the event where the backend itself must, then translates it.
    std::optional<InputEvent> take(const SDL_Event&);
    std::optional<InputEvent> translate(const SDL_Event&) const;
    Point to_scene(int x, int y) const;
    void load_pictures();
    // Drops what was made for another scale than the view's.
    void adopt_scale(double previous);
    TTF_Font* font_at(const FontAsset&, int pixel_size);
    // The face drawn `outline` pixels bolder all round by FreeType's
    // stroker, for halos; null if it cannot be had.
    TTF_Font* outlined_font_at(const FontAsset&, int pixel_size, int outline);
    int pixel_size_of(const FontAsset&) const;
    // A halo's reach in window pixels.
    int reach_of(const Halo&) const;
    // The rendered line of a text call; null if it renders to nothing.
    const Line* line_for(const TextCall&);
    std::string line_key(const TextCall&) const;
    // The cached line of that key, marked as used by this frame; null if
    // there is none.
    Line* kept_line(const std::string& key);
    // Marks every line that the frame shows as used by it.
    void keep_lines_shown(const DrawList&);
    void trim_text_cache();
    SDL_Surface* scaled_frame(const ImageAsset&, const Picture&, int frame);
    Rect box_of(const DrawCall&);
    void paint(SDL_Surface* target, Rect clip);
    // A scene rectangle in window points, and on the screen.
    Rect in_window(Rect scene) const;
    Rect on_screen(Rect scene) const;

    Options m_options;
    SDL_Window* m_window = nullptr;
    SDL_Surface* m_surface = nullptr;
    bool m_shown_first_frame = false;
    // The fingers on a touch screen.
    int m_fingers = 0;
    SDL_Surface* m_icon = nullptr;

    Size m_scene_size;
    // The first window's size before it is fitted: the scene's times the
    // desktop's scale.
    Size m_first_size;
    // Where the scene lies in the window, in window pixels.
    View m_view;
    std::uint64_t m_frame_number = 0;
    ShownFrame m_shown;
    std::vector<Rect> m_redrawn;

    std::map<const ImageAsset*, Picture> m_pictures;
    // Each picture's frames on their own at the view's scale, made as they
    // are first drawn.
    std::map<std::pair<const ImageAsset*, int>, SDL_Surface*> m_scaled_frames;
    std::map<std::pair<const FontAsset*, int>, TTF_Font*> m_fonts;
    std::map<std::tuple<const FontAsset*, int, int>, TTF_Font*> m_outlined_fonts;
    std::unordered_map<std::string, Line> m_texts;
    // Keys of m_texts, the most recently used first.
    std::list<std::string> m_text_recency;
    std::size_t m_text_bytes = 0;
    std::uint64_t m_lines_rendered = 0;

    // The opener is started at most once in this many milliseconds.
    static constexpr std::uint64_t url_interval_ms = 1000;
    bool m_opened_url = false;
    bool m_said_no_opener = false;
    std::uint64_t m_url_opened_at = 0;

    // Watches for a screen reader from the first time the program is idle
    // on; null without a session bus or an X display.
    std::unique_ptr<ReaderBridge> m_reader;
    bool m_watched_for_reader = false;
    bool m_reader_hears_keys = false;
    // The X display, where the window is on one.
    Display* m_display = nullptr;
    // Whether the reader consumed the last key press, and the last release.
    bool m_reader_took_press = false;
    bool m_reader_took_release = false;
    // Only on X screens that SDL cannot draw on.
    std::unique_ptr<X11Presenter> m_presenter;
    int m_display_fd = -1;
};

}
