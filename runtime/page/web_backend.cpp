#include "web_backend.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The page's side, in web/web_backend_library.js. Strings go as pointer and
// length; positions and sizes in device pixels of the canvas.
extern "C" {
int corvella_web_attach(const char* selector, int length, const char* live_region, int live_region_length);
int corvella_web_recording();
int corvella_web_add_image(const unsigned char* rgba, int width, int height);
int corvella_web_add_font(const char* family, int family_length, const unsigned char* bytes, int length);
void corvella_web_when_fonts_loaded(void (*done)(void* user, int failed, const char* reason), void* user);
void corvella_web_canvas_size(int* width, int* height, double* ratio);
void corvella_web_begin_frame(int width, int height);
void corvella_web_fill(int x, int y, int width, int height, int r, int g, int b);
void corvella_web_image(int image, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh);
// A halo of `halo_width` device pixels (0: none) is stroked under the glyphs.
void corvella_web_text(const char* text, int length, int face, int size, int r, int g, int b, int align, double x, int baseline,
    int halo_r, int halo_g, int halo_b, int halo_width);
void corvella_web_outline(int x, int y, int width, int height, int line, int r, int g, int b);
void corvella_web_end_frame();
void corvella_web_record_fill(int r, int g, int b);
void corvella_web_record_image(const char* name, int name_length, int frame, int x, int y);
// A halo width below 0 records none.
void corvella_web_record_text(const char* text, int length, const char* font, int font_length, int r, int g, int b, int align, int x, int y,
    int halo_r, int halo_g, int halo_b, double halo_width);
void corvella_web_record_outline(int x, int y, int width, int height, int r, int g, int b, int line);
void corvella_web_open_url(const char* url, int length);
// `changed` hears 1 when the canvas gets the focus by Tab, 2 by Shift+Tab,
// 0 when it loses it to something else; a null `changed` stops watching.
void corvella_web_watch_focus(void (*changed)(void* user, int how), void* user);
void corvella_web_focus_canvas();
// `fresh` starts the live region's lines afresh.
void corvella_web_announce(const char* line, int length, int fresh);
void corvella_web_show_line(const char* line, int length);
}

namespace rt {

namespace {

int length_of(std::string_view text)
{
    return static_cast<int>(text.size());
}

int align_code(Align align)
{
    switch (align) {
    case Align::Left:
        return 0;
    case Align::Center:
        return 1;
    case Align::Right:
        return 2;
    }
    return 0;
}

std::uint32_t read_be(std::span<const unsigned char> bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// The offset of a TrueType table, or 0 if the face has none of that tag or
// it is shorter than `needed`.
std::size_t find_table(std::span<const unsigned char> face, std::string_view tag, std::size_t needed)
{
    if (face.size() < 12)
        return 0;
    std::size_t tables = read_be(face, 4, 2);
    for (std::size_t i = 0; i < tables; ++i) {
        std::size_t record = 12 + 16 * i;
        if (record + 16 > face.size())
            return 0;
        if (std::memcmp(face.data() + record, tag.data(), 4) != 0)
            continue;
        std::size_t offset = read_be(face, record + 8, 4);
        std::size_t length = read_be(face, record + 12, 4);
        if (length < needed || offset + needed > face.size())
            return 0;
        return offset;
    }
    return 0;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* user);
EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* user);
EM_BOOL on_resize(int type, const EmscriptenUiEvent* event, void* user);

void on_fonts(void* user, int failed, const char* reason)
{
    static_cast<WebBackend*>(user)->fonts_loaded(failed, reason);
}

void on_focus(void* user, int how)
{
    Key key = how == 1 ? Key::FocusInFirst : how == 2 ? Key::FocusInLast : Key::FocusOut;
    static_cast<WebBackend*>(user)->deliver({ InputEvent::Type::Key, {}, { key } });
}

EM_BOOL on_display_frame(double, void* user)
{
    static_cast<WebBackend*>(user)->run_due_pass();
    return EM_FALSE;
}

}

WebBackend::WebBackend(const Options& options)
    : m_options(options)
    , m_scene_size(options.scene_size)
{
    if (!corvella_web_attach(m_options.canvas.data(), length_of(m_options.canvas), m_options.live_region.data(), length_of(m_options.live_region)))
        fail("cannot draw: the page has no canvas " + m_options.canvas + " with a 2D context");
    m_recording = corvella_web_recording() != 0;

    // The faces first: the page loads them while the rest is set up.
    for (const FontAsset* font : m_options.fonts) {
        auto bytes = font->bytes();
        std::size_t head = find_table(bytes, "head", 54);
        std::size_t hhea = find_table(bytes, "hhea", 36);
        int units_per_em = head ? static_cast<int>(read_be(bytes, head + 18, 2)) : 0;
        if (!hhea || units_per_em == 0)
            fail("cannot load font " + std::string(font->name) + ": not a TrueType face with its metrics");
        // Distinct names, so that no installed font can stand in for the face.
        std::string family = "corvella-" + std::string(font->name);
        Face face;
        face.asset = font;
        face.index = corvella_web_add_font(family.data(), length_of(family), bytes.data(), static_cast<int>(bytes.size()));
        face.units_per_em = units_per_em;
        face.ascender = static_cast<std::int16_t>(read_be(bytes, hhea + 4, 2));
        m_faces.push_back(face);
    }

    for (const ImageAsset* image : m_options.images) {
        Size whole = image->size();
        if (whole.width == 0)
            fail("cannot decode image " + std::string(image->name) + ": not a pixel block of the size it declares");
        if (image->frame_size().width == 0)
            fail("image " + std::string(image->name) + " does not hold its frames");
        // The page wants R G B A; swapping here, in compiled code, takes a
        // fraction of what the page's script would take at start.
        auto pixels = image->pixels();
        std::vector<unsigned char> rgba(pixels.begin(), pixels.end());
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            std::swap(rgba[i], rgba[i + 2]);
        m_images[image] = corvella_web_add_image(rgba.data(), whole.width, whole.height);
    }
}

void WebBackend::fail(const std::string& what)
{
    std::string line = m_options.name + ": " + what;
    std::fprintf(stderr, "%s\n", line.c_str());
    corvella_web_show_line(line.data(), length_of(line));
    std::exit(1);
}

void WebBackend::run(std::function<After()> pass, std::function<bool(Key)> tab_wraps)
{
    m_pass = std::move(pass);
    m_tab_wraps = std::move(tab_wraps);
    corvella_web_when_fonts_loaded(on_fonts, this);
}

void WebBackend::fonts_loaded(int failed, const char* reason)
{
    if (failed >= 0) {
        std::string name = failed < static_cast<int>(m_faces.size()) ? std::string(m_faces[static_cast<std::size_t>(failed)].asset->name) : "?";
        fail("cannot load font " + name + ": " + reason);
    }
    run_passes();
    // Input is taken from the first frame on; listening costs the first
    // frame nothing this way. The keys go to the canvas from then on, as
    // they go to a window that has just opened.
    if (!m_ended) {
        listen(true);
        corvella_web_focus_canvas();
    }
}

void WebBackend::listen(bool on)
{
    const char* canvas = m_options.canvas.c_str();
    void* user = on ? this : nullptr;
    em_mouse_callback_func mouse = on ? on_mouse : nullptr;
    emscripten_set_mousemove_callback(canvas, user, EM_FALSE, mouse);
    emscripten_set_mousedown_callback(canvas, user, EM_FALSE, mouse);
    emscripten_set_mouseleave_callback(canvas, user, EM_FALSE, mouse);
    // Keys reach the canvas only while it has the browser's focus.
    emscripten_set_keydown_callback(canvas, user, EM_FALSE, on ? on_key : nullptr);
    corvella_web_watch_focus(on ? on_focus : nullptr, user);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, on ? on_resize : nullptr);
}

bool WebBackend::leaves_to_browser(Key key) const
{
    return (key == Key::Tab || key == Key::BackTab) && m_tab_wraps && m_tab_wraps(key);
}

void WebBackend::deliver(InputEvent event)
{
    if (m_ended || !m_pass)
        return;
    m_events.push_back(event);
    run_passes();
}

void WebBackend::run_due_pass()
{
    m_pass_due = false;
    run_passes();
}

void WebBackend::run_passes()
{
    // A pass may call into the page (opening a web address), which may
    // report an event at once; that event waits for the loop below.
    if (m_in_pass || m_ended)
        return;
    m_in_pass = true;
    After after = After::Idle;
    do {
        after = m_pass();
    } while (after != After::Ended && !m_events.empty());
    m_in_pass = false;

    if (after == After::Ended) {
        m_ended = true;
        m_events.clear();
        listen(false);
        corvella_web_show_line(m_options.ended_line.data(), length_of(m_options.ended_line));
    } else if (after == After::Again && !m_pass_due) {
        m_pass_due = true;
        emscripten_request_animation_frame(on_display_frame, this);
    }
}

std::optional<InputEvent> WebBackend::poll()
{
    if (m_events.empty())
        return std::nullopt;
    InputEvent event = m_events.front();
    m_events.pop_front();
    return event;
}

View WebBackend::current_view(double* ratio) const
{
    Size canvas;
    double device_ratio = 1.0;
    corvella_web_canvas_size(&canvas.width, &canvas.height, &device_ratio);
    if (ratio)
        *ratio = device_ratio;
    return View(m_scene_size, canvas);
}

Size WebBackend::window_size() const
{
    return current_view().surface();
}

Point WebBackend::scene_point(long x, long y) const
{
    double ratio = 1.0;
    View view = current_view(&ratio);
    return view.to_scene(static_cast<double>(x) * ratio, static_cast<double>(y) * ratio);
}

const WebBackend::Face* WebBackend::face_of(const FontAsset& font) const
{
    for (const Face& face : m_faces) {
        if (face.asset == &font)
            return &face;
    }
    return nullptr;
}

void WebBackend::begin_frame()
{
    m_view = current_view();
    corvella_web_begin_frame(m_view.surface().width, m_view.surface().height);
}

void WebBackend::fill(Color color)
{
    if (m_recording)
        corvella_web_record_fill(color.r, color.g, color.b);
    Rect area = m_view.area();
    corvella_web_fill(area.x, area.y, area.width, area.height, color.r, color.g, color.b);
}

void WebBackend::draw_image(const ImageAsset& image, int frame, Point at)
{
    if (m_recording)
        corvella_web_record_image(image.name.data(), length_of(image.name), frame, at.x, at.y);
    auto it = m_images.find(&image);
    if (it == m_images.end() || frame < 0 || frame >= image.frames)
        return;
    // Checked at start: the strip is exactly `frames` frames wide.
    Size size = image.frame_size();
    Rect to = m_view.rect({ at.x, at.y, size.width, size.height });
    corvella_web_image(it->second, frame * size.width, 0, size.width, size.height, to.x, to.y, to.width, to.height);
}

void WebBackend::draw_text(std::string_view text, const FontAsset& font, Color color, Align align, Point at, std::optional<Halo> halo)
{
    if (m_recording) {
        Halo recorded = halo.value_or(Halo { {}, -1.0f });
        corvella_web_record_text(text.data(), length_of(text), font.name.data(), length_of(font.name), color.r, color.g, color.b, align_code(align), at.x, at.y,
            recorded.color.r, recorded.color.g, recorded.color.b, recorded.width);
    }
    const Face* face = face_of(font);
    if (text.empty() || !face)
        return;
    // As on the desktop: the face at the device pixel size nearest to its
    // scaled size, the top of the line on a whole device pixel, and the
    // baseline below it by the face's own ascent at that size, rounded up
    // as FreeType's size metrics do.
    int size = std::max(1, m_view.length(font.pixel_size));
    int ascent = static_cast<int>(std::ceil(static_cast<double>(face->ascender) * size / face->units_per_em));
    int top = m_view.y(at.y);
    double x = m_view.exact_x(at.x);
    // The halo scales with the text, and is at least one device pixel.
    int halo_width = halo ? std::max(1, m_view.length(halo->width)) : 0;
    Color halo_color = halo ? halo->color : Color {};
    corvella_web_text(text.data(), length_of(text), face->index, size, color.r, color.g, color.b, align_code(align), x, top + ascent,
        halo_color.r, halo_color.g, halo_color.b, halo_width);
}

void WebBackend::draw_outline(Rect rect, Color color, int width)
{
    if (m_recording)
        corvella_web_record_outline(rect.x, rect.y, rect.width, rect.height, color.r, color.g, color.b, width);
    Rect to = m_view.rect(rect);
    int line = std::max(1, m_view.length(width));
    corvella_web_outline(to.x, to.y, to.width, to.height, line, color.r, color.g, color.b);
}

void WebBackend::end_frame()
{
    corvella_web_end_frame();
    // The frame's lines replace what the region said before.
    for (std::size_t i = 0; i < m_announced.size(); ++i)
        corvella_web_announce(m_announced[i].data(), length_of(m_announced[i]), i == 0 ? 1 : 0);
    m_announced.clear();
}

void WebBackend::open_url(const std::string& url)
{
    corvella_web_open_url(url.data(), length_of(url));
}

void WebBackend::announce(std::string_view line)
{
    m_announced.emplace_back(line);
}

namespace {

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* user)
{
    auto* self = static_cast<WebBackend*>(user);
    using Type = InputEvent::Type;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        self->deliver({ Type::PointerMove, self->scene_point(event->targetX, event->targetY) });
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // Taking the event keeps the browser from focusing the canvas by
        // itself, so it is done here; the scene's focus follows the press.
        corvella_web_focus_canvas();
        // The press is handled while the button goes down, inside the
        // browser's event, so that a web address it opens is let through.
        self->deliver({ event->button == 0 ? Type::Press : Type::PointerMove, self->scene_point(event->targetX, event->targetY) });
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
        self->deliver({ Type::PointerLeave });
        return EM_TRUE;
    default:
        return EM_FALSE;
    }
}

// As the desktop reads the keys: by what they type in the keyboard's layout.
std::optional<InputEvent> translate_key(const EmscriptenKeyboardEvent& event)
{
    using Type = InputEvent::Type;
    std::string_view name = event.key;
    if (name == "Escape")
        return InputEvent { Type::Escape };
    // The browser's shortcuts and the desktop's are not ours.
    if (event.ctrlKey || event.altKey || event.metaKey)
        return std::nullopt;
    auto key = [](Key key, char letter = 0) { return InputEvent { Type::Key, {}, { key, letter } }; };
    if (name == "Tab")
        return key(event.shiftKey ? Key::BackTab : Key::Tab);
    if (name == "ArrowUp")
        return key(Key::Up);
    if (name == "ArrowDown")
        return key(Key::Down);
    if (name == "ArrowLeft")
        return key(Key::Left);
    if (name == "ArrowRight")
        return key(Key::Right);
    // Moving the focus repeats while the key is held; pressing does not.
    if (event.repeat)
        return std::nullopt;
    if (name == "Enter" || name == " ")
        return key(Key::Press);
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return key(Key::Letter, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    return std::nullopt;
}

EM_BOOL on_key(int, const EmscriptenKeyboardEvent* event, void* user)
{
    auto* self = static_cast<WebBackend*>(user);
    auto translated = translate_key(*event);
    if (!translated)
        return EM_FALSE;
    // Whether the browser acts on the key is settled by what this returns,
    // so the scene is asked here, inside the event: a Tab off either end
    // goes on to the browser, which moves its focus past the canvas.
    if (translated->type == InputEvent::Type::Key && self->leaves_to_browser(translated->key.key))
        return EM_FALSE;
    self->deliver(*translated);
    // Taken: Tab does not move the browser's focus off the canvas, Space does
    // not scroll the page.
    return EM_TRUE;
}

EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* user)
{
    static_cast<WebBackend*>(user)->deliver({ InputEvent::Type::Resize });
    return EM_FALSE;
}

}

}
