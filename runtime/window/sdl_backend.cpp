#include "sdl_backend.h"

#include "runtime/core/keys.h"

#include "reader_bridge.h"
#include "x11_presenter.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <SDL_ttf.h>

// Windows has no X server: the X11 parts are for the other systems.
#if !defined(_WIN32)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <vector>

namespace rt {

namespace {

#if !defined(_WIN32)
XErrorHandler previous_x_error_handler = nullptr;
std::string lost_display_prefix;

// While SDL waits for events it sends itself wake-up messages to its own
// window over a second X connection. One that the server handles after the
// window is gone, as at the end of the program, fails with BadWindow, and
// Xlib's default handler would turn that into exit status 1. The one X
// event we send ourselves goes to the root window, which stays, so that
// failure never matters.
int ignore_late_wakeups(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return previous_x_error_handler ? previous_x_error_handler(display, error) : 0;
}

// The connection to the X server is gone: another program destroyed the
// window (xkill, XKillClient) or the server ended. Xlib ends the process
// once this returns; say so in one line instead of its several, and leave
// without running exit handlers that would talk to the dead connection.
int leave_on_lost_display(Display* display)
{
    std::fprintf(stderr, "%slost the connection to the display %s: the window was destroyed or the display closed\n",
        lost_display_prefix.c_str(), XDisplayString(display));
    std::_Exit(1);
}
#endif

std::string sdl_error(const char* what)
{
    return std::string(what) + ": " + SDL_GetError();
}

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

// The Latin letter a key stands for, in capitals; 0 for none. A key that
// types a Latin letter is that letter, wherever the layout puts it (Q on a
// French keyboard is where A is on a US one). A key that types a letter of
// another script (Cyrillic, Greek, ...) is the letter at its place on a US
// keyboard, so that every layout can choose every letter. Keys that type
// digits or punctuation stay what they are, letters of no layout.
char letter_of(const SDL_Keysym& key)
{
    const SDL_Keycode code = key.sym;
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<char>('A' + (code - SDLK_a));
    // Keys without a character of their own carry SDLK_SCANCODE_MASK.
    const bool other_script = code >= 0x80 && !(code & SDLK_SCANCODE_MASK);
    if (other_script && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return static_cast<char>('A' + (key.scancode - SDL_SCANCODE_A));
    return 0;
}

// Hands the address to the desktop's opener, without a shell, as
// SDL_OpenURL does, but with the opener's (and so the browser's) input and
// output on /dev/null: what a browser prints is not the program's to say.
// The opener runs as a grandchild whose parent leaves at once, so that
// nobody need wait for it.
void start_opener(const std::string& url)
{
#if defined(_WIN32)
    SDL_OpenURL(url.c_str());
#else
    char opener[] = "xdg-open";
    std::string address = url;
    char* arguments[] = { opener, address.data(), nullptr };
    const pid_t child = fork();
    if (child < 0)
        return;
    if (child == 0) {
        // Only what is safe between fork and exec from here on.
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            if (null > STDERR_FILENO)
                close(null);
        }
        if (fork() == 0) {
            execvp(opener, arguments);
            _exit(127);
        }
        _exit(0);
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
#endif
}

std::optional<InputEvent> translate_key(const SDL_KeyboardEvent& event)
{
    using Cap = KeyStroke::Cap;
    KeyStroke stroke;
    switch (event.keysym.sym) {
    case SDLK_ESCAPE:
        stroke.cap = Cap::Escape;
        break;
    case SDLK_TAB:
        stroke.cap = Cap::Tab;
        break;
    case SDLK_UP:
        stroke.cap = Cap::Up;
        break;
    case SDLK_DOWN:
        stroke.cap = Cap::Down;
        break;
    case SDLK_LEFT:
        stroke.cap = Cap::Left;
        break;
    case SDLK_RIGHT:
        stroke.cap = Cap::Right;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        stroke.cap = Cap::Enter;
        break;
    case SDLK_SPACE:
        stroke.cap = Cap::Space;
        break;
    default:
        if (char letter = letter_of(event.keysym)) {
            stroke.cap = Cap::Letter;
            stroke.letter = letter;
        }
        break;
    }
    stroke.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    stroke.shortcut_modifier = (event.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
    stroke.repeat = event.repeat != 0;
    return scene_key(stroke);
}

// The scene's own size if `usable` holds it, else the largest size of the
// scene's shape that fits; centred in it.
SDL_Rect fitted(Size scene, SDL_Rect usable)
{
    int width = scene.width;
    int height = scene.height;
    if (width > usable.w || height > usable.h) {
        // Whole multiples of the smallest size of that shape, so that the
        // window keeps it exactly (16 x 9 for 960 x 540).
        int common = std::gcd(scene.width, scene.height);
        int unit_width = scene.width / common;
        int unit_height = scene.height / common;
        int units = std::min(usable.w / unit_width, usable.h / unit_height);
        if (units > 0) {
            width = units * unit_width;
            height = units * unit_height;
        } else {
            double scale = std::min(static_cast<double>(usable.w) / scene.width, static_cast<double>(usable.h) / scene.height);
            width = std::max(1, static_cast<int>(scene.width * scale));
            height = std::max(1, static_cast<int>(scene.height * scale));
        }
    }
    return { usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height };
}

// The frame that the window manager will put round the window, asked for
// before it is shown (_NET_REQUEST_FRAME_EXTENTS) and read from
// _NET_FRAME_EXTENTS; none where no window manager says it answers, or
// where it has not within a moment.
std::optional<FrameBorders> asked_frame_borders(SDL_Window* window)
{
#if defined(_WIN32)
    // Windows reports its frame once the window is shown.
    (void)window;
    return std::nullopt;
#else
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    const ::Window root = DefaultRootWindow(display);
    // Atoms that no client has made yet mean no window manager uses them;
    // asked for together, in one round trip.
    char supported_name[] = "_NET_SUPPORTED";
    char request_name[] = "_NET_REQUEST_FRAME_EXTENTS";
    char extents_name[] = "_NET_FRAME_EXTENTS";
    char* names[] = { supported_name, request_name, extents_name };
    Atom atoms_of[3] = { None, None, None };
    XInternAtoms(display, names, 3, True, atoms_of);
    const Atom supported = atoms_of[0];
    const Atom request = atoms_of[1];
    const Atom extents = atoms_of[2];
    if (supported == None || request == None || extents == None)
        return std::nullopt;
    auto property = [&](::Window of, Atom name, Atom type, long length) {
        std::vector<long> values;
        Atom actual = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, of, name, 0, length, False, type, &actual, &format, &count, &left, &data) == Success
            && data && actual == type && format == 32) {
            // Xlib hands 32-bit items over as longs.
            const auto* items = reinterpret_cast<const long*>(data);
            values.assign(items, items + count);
        }
        if (data)
            XFree(data);
        return values;
    };
    const std::vector<long> atoms = property(root, supported, XA_ATOM, 4096);
    if (std::find(atoms.begin(), atoms.end(), static_cast<long>(request)) == atoms.end())
        return std::nullopt;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = xwindow;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    // The window manager answers within a round trip or two of its own.
    const Uint64 until = SDL_GetTicks64() + 200;
    do {
        const std::vector<long> sides = property(xwindow, extents, XA_CARDINAL, 4);
        if (sides.size() == 4) {
            return FrameBorders { .top = static_cast<int>(sides[2]), .left = static_cast<int>(sides[0]),
                .bottom = static_cast<int>(sides[3]), .right = static_cast<int>(sides[1]) };
        }
        SDL_Delay(1);
    } while (SDL_GetTicks64() < until);
    return std::nullopt;
#endif
}

constexpr Uint32 window_flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// The first window: fitted to the screen's usable area.
SDL_Rect first_window(Size scene)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return { SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scene.width, scene.height };
    return fitted(scene, usable);
}

SDL_Rect sdl_rect(Rect r)
{
    return { r.x, r.y, r.width, r.height };
}

bool overlap(Rect a, Rect b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool covers(Rect outer, Rect inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

// Window events after which the window's pixels cannot be trusted.
bool loses_pixels(const SDL_Event& event)
{
    if (event.type != SDL_WINDOWEVENT)
        return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return true;
    default:
        return false;
    }
}

}

SdlBackend::SdlBackend(const Options& options)
    : m_options(options)
    , m_scene_size(options.scene_size)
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
    if (!previous_x_error_handler)
        previous_x_error_handler = XSetErrorHandler(ignore_late_wakeups);
#endif
    // SDL grabs the pointer on every press, so that a drag out of the window
    // keeps reporting, and lets go on the release: two round trips to the X
    // server for each click, while reading events. A press here is handled
    // as the button goes down and no drag matters; a burst of a thousand
    // clicks would otherwise take a quarter of a second just to read.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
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
        lost_display_prefix = options.program.empty() ? std::string() : options.program + ": ";
        XSetIOErrorHandler(leave_on_lost_display);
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

void SdlBackend::fit_with_frame(const FrameBorders& frame)
{
    if (frame.top + frame.left + frame.bottom + frame.right <= 0)
        return;
    SDL_Rect usable;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0)
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width + frame.left + frame.right <= usable.w && height + frame.top + frame.bottom <= usable.h)
        return;
    const SDL_Rect inside { usable.x + frame.left, usable.y + frame.top, usable.w - frame.left - frame.right,
        usable.h - frame.top - frame.bottom };
    if (inside.w <= 0 || inside.h <= 0)
        return;
    const SDL_Rect place = fitted(m_options.scene_size, inside);
    SDL_SetWindowSize(m_window, place.w, place.h);
    // The window manager puts the frame's corner where the window asks to
    // stand (ICCCM's default gravity), the window inside the frame.
    SDL_SetWindowPosition(m_window, place.x - frame.left, place.y - frame.top);
}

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

SdlBackend::~SdlBackend()
{
    release();
}

void SdlBackend::release()
{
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

TTF_Font* SdlBackend::font_at(const FontAsset& asset, int pixel_size)
{
    auto key = std::make_pair(&asset, pixel_size);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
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
    m_text_recency.splice(m_text_recency.begin(), m_text_recency, line.recency);
    return &line;
}

void SdlBackend::keep_lines_shown(const DrawList& frame)
{
    for (const DrawCall& call : frame.calls) {
        if (auto text = std::get_if<TextCall>(&call))
            kept_line(line_key(*text));
    }
}

std::size_t SdlBackend::text_cache_budget() const
{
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
    if (!surface)
        return nullptr;
    int margin = 0;
    if (call.halo) {
        const int reach = reach_of(*call.halo);
        std::vector<Uint8> halo;
        if (reach > m_options.largest_grown_halo)
            halo = halo_stroked(outlined_font_at(font, pixel_size, reach), call.text, surface, reach);
        if (halo.empty())
            halo = halo_grown(surface, reach);
        if (SDL_Surface* haloed = over_halo(surface, halo, call.color, call.halo->color, reach)) {
            SDL_FreeSurface(surface);
            surface = haloed;
            margin = reach;
        }
    }
    // Encoded for blitting, as the pictures' frames are.
    SDL_SetSurfaceRLE(surface, 1);
    m_text_recency.push_front(key);
    Line line { surface, &font, pixel_size, margin, static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h),
        m_frame_number, m_text_recency.begin() };
    m_text_bytes += line.bytes;
    const Line* made = &m_texts.emplace(std::move(key), line).first->second;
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
        [&](const FillCall&) { return m_view.area(); },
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
    SDL_Surface* surface = window_surface();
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
        watch_for_reader();
    }
}

SdlBackend::Pixels SdlBackend::window_pixels() const
{
    Pixels pixels;
    if (!m_surface)
        return pixels;
    pixels.width = m_surface->w;
    pixels.height = m_surface->h;
    pixels.data.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < m_surface->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(m_surface->pixels) + y * m_surface->pitch);
        pixels.data.insert(pixels.data.end(), row, row + m_surface->w);
    }
    return pixels;
}

SdlBackend::Pixels SdlBackend::whole_frame_pixels()
{
    Pixels pixels;
    if (!m_surface)
        return pixels;
    SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, m_surface->w, m_surface->h, 32, m_surface->format->format);
    if (!blank)
        return pixels;
    paint(blank, { 0, 0, blank->w, blank->h });
    pixels.width = blank->w;
    pixels.height = blank->h;
    pixels.data.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < blank->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(blank->pixels) + y * blank->pitch);
        pixels.data.insert(pixels.data.end(), row, row + blank->w);
    }
    SDL_FreeSurface(blank);
    return pixels;
}

Point SdlBackend::to_scene(int x, int y) const
{
    // Events come in window points, the view is in pixels; they differ
    // only on a high-density display.
    int points_width = 0;
    int points_height = 0;
    int pixels_width = 0;
    int pixels_height = 0;
    SDL_GetWindowSize(m_window, &points_width, &points_height);
    SDL_GetWindowSizeInPixels(m_window, &pixels_width, &pixels_height);
    double px = points_width > 0 ? x * static_cast<double>(pixels_width) / points_width : x;
    double py = points_height > 0 ? y * static_cast<double>(pixels_height) / points_height : y;
    return View(m_scene_size, { pixels_width, pixels_height }).to_scene(px, py);
}

std::optional<InputEvent> SdlBackend::translate(const SDL_Event& event) const
{
    using Type = InputEvent::Type;
    switch (event.type) {
    case SDL_QUIT:
        return InputEvent { Type::Quit };
    case SDL_MOUSEMOTION:
        return InputEvent { Type::PointerMove, to_scene(event.motion.x, event.motion.y) };
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT)
            return InputEvent { Type::PointerMove, to_scene(event.button.x, event.button.y) };
        return InputEvent { Type::Press, to_scene(event.button.x, event.button.y) };
    case SDL_KEYDOWN:
        return translate_key(event.key);
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            return InputEvent { Type::PointerLeave };
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            return InputEvent { Type::Resize };
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || loses_pixels(event))
            return InputEvent { Type::Redraw };
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void SdlBackend::watch_for_reader()
{
#if !defined(_WIN32)
    // The display's connection, which the wait watches beside GLib's own.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    m_reader = ReaderBridge::watch({
        .name = m_options.title,
        .title = m_options.title,
        .to_screen = [this](Rect scene) { return on_screen(scene); },
        .to_window = [this](Rect scene) { return in_window(scene); },
    });
    if (m_reader)
        m_display_fd = ConnectionNumber(info.info.x11.display);
#endif
}

Rect SdlBackend::in_window(Rect scene) const
{
    // The view is in pixels, a reader counts in points; they differ only on
    // a high-density display.
    int points = 0;
    int pixels = 0;
    int unused = 0;
    SDL_GetWindowSize(m_window, &points, &unused);
    SDL_GetWindowSizeInPixels(m_window, &pixels, &unused);
    const double per_point = points > 0 && pixels > 0 ? static_cast<double>(pixels) / points : 1.0;
    const Size window = m_view.surface();
    const Rect placed = scene.empty() && scene.x == 0 && scene.y == 0 ? Rect { 0, 0, window.width, window.height } : m_view.rect(scene);
    auto in_points = [&](int pixels) { return View::whole(pixels / per_point); };
    return { in_points(placed.x), in_points(placed.y), in_points(placed.width), in_points(placed.height) };
}

Rect SdlBackend::on_screen(Rect scene) const
{
    Rect placed = in_window(scene);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    return { placed.x + x, placed.y + y, placed.width, placed.height };
}

bool SdlBackend::wants_description()
{
    return m_reader && m_reader->on();
}

void SdlBackend::describe(const std::vector<ReaderNode>& nodes)
{
    m_reader->describe(nodes);
}

void SdlBackend::announce(std::string_view line)
{
    if (m_reader)
        m_reader->announce(line);
}

std::optional<InputEvent> SdlBackend::take(const SDL_Event& event)
{
    if (loses_pixels(event))
        m_shown.forget();
    if (m_reader && event.type == SDL_WINDOWEVENT
        && (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
        m_reader->window_active(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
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
    if (m_reader) {
        if (auto asked = m_reader->take())
            return asked;
    }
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
    if (m_reader) {
        // GLib's main context is run here, by hand, beside the display's
        // events: with SDL_WaitEvent alone a reader's calls would go
        // unanswered, and a GLib source on the display's connection would
        // be ready all the time SDL left events in Xlib's queue, spinning.
        for (;;) {
            if (auto asked = m_reader->take())
                return asked;
            while (SDL_PollEvent(&event)) {
                if (auto taken = take(event))
                    return taken;
            }
            m_reader->wait(m_display_fd);
        }
    }
    while (SDL_WaitEvent(&event)) {
        if (auto taken = take(event))
            return taken;
    }
    return std::nullopt;
}

bool SdlBackend::pending()
{
    if (!m_shown_first_frame)
        return false;
    SDL_PumpEvents();
    SDL_Event events[16];
    int count = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < count; ++i) {
        if (translate(events[i]))
            return true;
    }
    // A queue this full is a burst, whatever its first events are; the pass
    // that works it off draws.
    return count == 16;
}

bool SdlBackend::quit_pending()
{
    if (!m_shown_first_frame)
        return false;
    // Pumping turns a SIGTERM that has come, or the window being closed,
    // into an SDL_QUIT at the end of the queue.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT);
}

Size SdlBackend::window_size() const
{
    Size size;
    SDL_GetWindowSize(m_window, &size.width, &size.height);
    return size;
}

void SdlBackend::set_scene_size(Size size)
{
    if (size == m_scene_size)
        return;
    m_scene_size = size;
    m_shown.forget();
}

void SdlBackend::open_url(const std::string& url)
{
    // A double click, a held key or a burst of presses asks many times in a
    // row; one browser answers them all.
    const std::uint64_t now = SDL_GetTicks64();
    if (m_opened_url && now - m_url_opened_at < url_interval_ms)
        return;
    m_opened_url = true;
    m_url_opened_at = now;
    start_opener(url);
}

}
