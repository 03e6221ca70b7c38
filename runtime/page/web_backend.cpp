#include "web_backend.h"

#include "runtime/core/keys.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// The page's side, in web_backend_library.js beside this file. Strings go as
// pointer and length; positions and sizes in device pixels of the canvas.
extern "C" {
// `name` names the test hook, the performance marks and the ended line's id.
int rt_page_attach(const char* name, int name_length, const char* selector, int length, const char* live_region, int live_region_length);
// Whether a test watches the frames (and, 2, records their calls).
int rt_page_watched();
// The numbers in a draw record that the page's script reads.
int rt_page_record_size();
// A picture's strip, by its name.
void rt_page_add_image(const char* name, int name_length, const unsigned char* rgba, int width, int height, int frames);
// A face: its family, the name its calls give it, its bytes, its size in
// scene pixels and its metrics.
int rt_page_add_font(const char* family, int family_length, const char* name, int name_length, const unsigned char* bytes, int length, int size,
    int units_per_em, int ascender);
void rt_page_when_fonts_loaded(void (*done)(void* user, int failed, const char* reason), void* user);
void rt_page_canvas_size(int* width, int* height, double* ratio);
// The window in CSS pixels, whether the user points with a finger, and the
// least text in CSS pixels.
void rt_page_metrics(double* width, double* height, int* touch, double* least_text);
// The canvas as tall as the scene needs at `least` CSS pixels per scene
// pixel (View::surface_for), or as the window.
void rt_page_fit_canvas(int scene_width, int scene_height, double least);
// The calls come as DrawRecords, placed by the page's script on a canvas of
// `width` x `height` by the view of a scene of the size given.
//
// The box that one call covers: x, y, width and height into `box`.
void rt_page_call_box(int scene_width, int scene_height, int width, int height, const double* record, const char* strings, int* box);
// Shows a frame of `count` calls, with `boxes` (four numbers each) where
// each stands. Every call that meets one of the `rect_count` rectangles (x,
// y, width and height, four numbers each) is drawn again over black, clipped
// to it; with none, the frame is the one on the canvas already.
void rt_page_draw(int scene_width, int scene_height, int width, int height, const double* records, int count, const char* strings,
    const int* boxes, const int* rects, int rect_count);
void rt_page_open_url(const char* url, int length);
void rt_page_started_afresh();
// `changed` hears 0 for a pointer's move, 1 for the mouse's press, 2 once it
// has gone, 3 for a finger (or a pen) down, 4 for its lift, 5 for its touch
// cancelled, at CSS pixels from the canvas' corner; a null `changed` stops
// watching.
void rt_page_watch_pointer(void (*changed)(void* user, int how, double x, double y), void* user);
// `changed` hears that the canvas' size or pixel ratio may have changed; a
// null `changed` stops watching.
void rt_page_watch_view(void (*changed)(void* user), void* user);
// The page's script keeps back a pointer move that goes into or out of
// none of the `count` areas (x, y, width and height each, in CSS pixels; a
// count below 0 keeps none back), the latest of them, until
// rt_page_held_move() hands it over.
void rt_page_pointer_areas(const double* areas, int count);
int rt_page_held_move(double* x, double* y);
// The accessible mirror, in web_mirror_library.js beside this file. `ask`
// hears a reader's request: 1 focus, 2 press, with the element's id.
void rt_page_mirror_attach(void (*ask)(void* user, int how, double element), void* user);
// The keys come to the scene: the browser's focus goes to the mirror's
// element of the scene's focus.
void rt_page_mirror_take_keys();
void rt_page_mirror_begin();
void rt_page_mirror_node(double element, int part, int role, const char* name, int name_length, const char* description,
    int description_length, const char* keys, int keys_length, const char* group, int group_length, int expanded, int checked,
    int focusable, int focused, double x, double y, double width, double height, const char* face, int face_length, double text_size);
void rt_page_mirror_end();
// `changed` hears 1 when the mirror gets the browser's focus by Tab, 2 by
// Shift+Tab, 0 when it loses it to something else; a null `changed` stops
// watching.
void rt_page_mirror_watch_focus(void (*changed)(void* user, int how), void* user);
// The program listens: input that came while it loaded is handed to it.
void rt_page_started();
// `fresh` starts the live region's lines afresh.
void rt_page_announce(const char* line, int length, int fresh);
// Puts the text on the clipboard, then says `copied`, or `refused` where the
// browser will not.
void rt_page_copy(const char* text, int length, const char* copied, int copied_length, const char* refused, int refused_length);
void rt_page_show_line(const char* line, int length);
}

namespace rt {

namespace {

int length_of(std::string_view text)
{
    return static_cast<int>(text.size());
}

void on_pointer(void* user, int how, double x, double y);
EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* user);
void on_view(void* user);

void on_fonts(void* user, int failed, const char* reason)
{
    static_cast<WebBackend*>(user)->fonts_loaded(failed, reason);
}

void on_focus(void* user, int how)
{
    Key key = how == 1 ? Key::FocusInFirst : how == 2 ? Key::FocusInLast : Key::FocusOut;
    static_cast<WebBackend*>(user)->deliver({ InputEvent::Type::Key, {}, { key } });
}

void on_reader(void* user, int how, double element)
{
    InputEvent event { InputEvent::Type::Reader };
    event.reader = { how == 1 ? ReaderRequest::Action::Focus : ReaderRequest::Action::Press, static_cast<ElementId>(element) };
    static_cast<WebBackend*>(user)->deliver(event);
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
    if (!rt_page_attach(m_options.name.data(), length_of(m_options.name), m_options.canvas.data(), length_of(m_options.canvas), m_options.live_region.data(), length_of(m_options.live_region)))
        fail("cannot draw: the page has no canvas " + m_options.canvas + " with a 2D context");
    if (rt_page_record_size() != DrawRecords::record_size())
        fail("the page's script reads draw records of " + std::to_string(rt_page_record_size()) + " numbers, not "
            + std::to_string(DrawRecords::record_size()));
    m_watched = rt_page_watched() != 0;
    rt_page_mirror_attach(on_reader, this);

    // The faces first: the page loads them while the rest is set up.
    for (const FontAsset* font : m_options.fonts) {
        auto bytes = font->bytes();
        auto metrics = face_metrics(bytes);
        if (!metrics)
            fail("cannot load font " + std::string(font->name) + ": not a TrueType face with its metrics");
        // Distinct names, so that no installed font can stand in for the face.
        std::string family = m_options.name + "-" + std::string(font->name);
        rt_page_add_font(family.data(), length_of(family), font->name.data(), length_of(font->name), bytes.data(), static_cast<int>(bytes.size()),
            font->pixel_size, metrics->units_per_em, metrics->ascender);
        m_faces.push_back(font);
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
        rt_page_add_image(image->name.data(), length_of(image->name), rgba.data(), whole.width, whole.height, image->frames);
    }
}

void WebBackend::fail(const std::string& what)
{
    std::string line = m_options.name + ": " + what;
    std::fprintf(stderr, "%s\n", line.c_str());
    rt_page_show_line(line.data(), length_of(line));
    std::exit(1);
}

void WebBackend::run(std::function<After()> pass, std::function<bool(Key)> tab_wraps, std::function<std::vector<Rect>()> pointer_areas)
{
    m_pointer_areas = std::move(pointer_areas);
    m_pass = std::move(pass);
    m_tab_wraps = std::move(tab_wraps);
    rt_page_when_fonts_loaded(on_fonts, this);
}

void WebBackend::fonts_loaded(int failed, const char* reason)
{
    if (failed >= 0) {
        std::string name = failed < static_cast<int>(m_faces.size()) ? std::string(m_faces[static_cast<std::size_t>(failed)]->name) : "?";
        fail("cannot load font " + name + ": " + reason);
    }
    run_passes();
    // Input is taken from the first frame on; listening costs the first
    // frame nothing this way. The keys go to the canvas from then on, as
    // they go to a window that has just opened.
    if (!m_ended) {
        listen(true);
        rt_page_mirror_take_keys();
        rt_page_started();
    }
}

void WebBackend::listen(bool on)
{
    const char* canvas = m_options.canvas.c_str();
    void* user = on ? this : nullptr;
    rt_page_watch_pointer(on ? on_pointer : nullptr, user);
    // Keys reach the canvas only while it has the browser's focus.
    emscripten_set_keydown_callback(canvas, user, EM_FALSE, on ? on_key : nullptr);
    rt_page_mirror_watch_focus(on ? on_focus : nullptr, user);
    rt_page_watch_view(on ? on_view : nullptr, user);
}

bool WebBackend::leaves_to_browser(Key key) const
{
    return (key == Key::Tab || key == Key::BackTab) && m_tab_wraps && m_tab_wraps(key);
}

void WebBackend::deliver(InputEvent event)
{
    if (m_ended || !m_pass)
        return;
    // A move the page's script held back comes first, so that the event
    // finds the pointer where it is.
    double x = 0.0;
    double y = 0.0;
    if (event.type != InputEvent::Type::PointerMove && rt_page_held_move(&x, &y))
        m_events.push_back({ InputEvent::Type::PointerMove, scene_point(x, y) });
    m_events.push_back(event);
    run_passes();
}

void WebBackend::run_due_pass()
{
    m_pass_due = false;
    run_passes();
}

void WebBackend::send_pointer_areas(bool settled)
{
    std::vector<double> areas;
    if (settled && m_pointer_areas) {
        // The bounds in CSS pixels, exact: a move near one goes through and
        // is mapped by the view, so that rounding cannot hide a crossing.
        double ratio = 1.0;
        const View view = current_view(&ratio);
        const Rect shown = view.area();
        for (Rect r : m_pointer_areas()) {
            double x = (shown.x + r.x * view.scale()) / ratio;
            double y = (shown.y + r.y * view.scale()) / ratio;
            areas.insert(areas.end(), { x, y, r.width * view.scale() / ratio, r.height * view.scale() / ratio });
        }
    }
    if (areas == m_sent_areas && settled == m_areas_sent)
        return;
    m_sent_areas = std::move(areas);
    m_areas_sent = settled;
    rt_page_pointer_areas(m_sent_areas.data(), settled ? static_cast<int>(m_sent_areas.size() / 4) : -1);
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

    if (after != After::Ended)
        send_pointer_areas(after == After::Idle);
    if (after == After::Ended) {
        m_ended = true;
        m_events.clear();
        listen(false);
        rt_page_show_line(m_options.ended_line.data(), length_of(m_options.ended_line));
    } else if (after == After::Again && !m_pass_due) {
        m_pass_due = true;
        emscripten_request_animation_frame(on_display_frame, this);
    }
}

std::optional<InputEvent> WebBackend::poll()
{
    return take_first(m_events);
}

View WebBackend::current_view(double* ratio) const
{
    Size canvas;
    double device_ratio = 1.0;
    rt_page_canvas_size(&canvas.width, &canvas.height, &device_ratio);
    if (ratio)
        *ratio = device_ratio;
    return View(m_scene_size, canvas);
}

ScreenMetrics WebBackend::metrics() const
{
    ScreenMetrics metrics;
    int touch = 0;
    rt_page_metrics(&metrics.width, &metrics.height, &touch, &metrics.least_text);
    metrics.touch = touch != 0;
    return metrics;
}

void WebBackend::set_scene(Size size, double least_scale)
{
    m_scene_size = size;
    rt_page_fit_canvas(size.width, size.height, least_scale);
}

Point WebBackend::scene_point(double x, double y) const
{
    double ratio = 1.0;
    View view = current_view(&ratio);
    return view.to_scene(x * ratio, y * ratio);
}

Rect WebBackend::box_of(const DrawCall& call)
{
    m_one.clear();
    m_one.add(call);
    const Size scene = m_view.scene();
    const Size canvas = m_view.surface();
    int box[4] {};
    rt_page_call_box(scene.width, scene.height, canvas.width, canvas.height, m_one.numbers().data(), m_one.strings().data(), box);
    return { box[0], box[1], box[2], box[3] };
}

void WebBackend::show(const DrawList& frame)
{
    View view = current_view();
    if (view != m_view)
        m_shown.forget();
    m_view = view;
    const Size scene = m_view.scene();
    const Size canvas = m_view.surface();
    std::vector<Rect> rects = m_shown.replace(frame, { 0, 0, canvas.width, canvas.height }, [this](const DrawCall& call) { return box_of(call); });
    if (!rects.empty()) {
        // The frame on the canvas as the page's script reads it.
        m_records.clear();
        m_boxes.clear();
        const DrawList& shown = m_shown.list();
        for (std::size_t i = 0; i < shown.calls.size(); ++i) {
            m_records.add(shown.calls[i]);
            Rect box = m_shown.box(i);
            m_boxes.insert(m_boxes.end(), { box.x, box.y, box.width, box.height });
        }
    }
    if (!rects.empty() || m_watched) {
        std::vector<int> corners;
        for (Rect rect : rects)
            corners.insert(corners.end(), { rect.x, rect.y, rect.width, rect.height });
        rt_page_draw(scene.width, scene.height, canvas.width, canvas.height, m_records.numbers().data(), static_cast<int>(m_records.count()),
            m_records.strings().data(), m_boxes.data(), corners.data(), static_cast<int>(rects.size()));
    }
    // The frame's lines replace what the region said before.
    for (std::size_t i = 0; i < m_announced.size(); ++i)
        rt_page_announce(m_announced[i].data(), length_of(m_announced[i]), i == 0 ? 1 : 0);
    m_announced.clear();
}

void WebBackend::started_afresh()
{
    rt_page_started_afresh();
}

void WebBackend::open_url(const std::string& url)
{
    rt_page_open_url(url.data(), length_of(url));
}

void WebBackend::describe(const std::vector<ReaderNode>& nodes)
{
    // In CSS pixels of the canvas, where the scene's view puts each thing.
    double ratio = 1.0;
    const View view = current_view(&ratio);
    // Most frames (a pointer move over the background) describe what the
    // last one did: the mirror stays as it is.
    if (m_described && nodes == m_described->nodes && view == m_described->view && ratio == m_described->ratio)
        return;
    m_described = Described { nodes, view, ratio };
    const Rect shown = view.area();
    auto css = [&](int offset, int scene) { return (offset + scene * view.scale()) / ratio; };
    rt_page_mirror_begin();
    for (const ReaderNode& node : nodes) {
        const Description& about = node.about;
        const Rect& r = node.area;
        double x = css(shown.x, r.x);
        double y = css(shown.y, r.y);
        // Its text in the face and at the size its area's largest text is
        // drawn in on the canvas.
        const FontAsset* face = text_face_within(m_shown.list(), r);
        std::string_view face_name = face ? face->name : std::string_view {};
        double text_size = face ? face->pixel_size * view.scale() / ratio : 0.0;
        rt_page_mirror_node(static_cast<double>(node.element), node.part, static_cast<int>(about.role), about.name.data(), length_of(about.name),
            about.description.data(), length_of(about.description), about.keys.data(), length_of(about.keys), about.group.data(),
            length_of(about.group), static_cast<int>(about.expanded), static_cast<int>(about.checked), node.focusable ? 1 : 0,
            node.focused ? 1 : 0, x, y, css(shown.x, r.x + r.width) - x, css(shown.y, r.y + r.height) - y, face_name.data(),
            length_of(face_name), text_size);
    }
    rt_page_mirror_end();
}

void WebBackend::announce(std::string_view line)
{
    m_announced.emplace_back(line);
}

void WebBackend::copy_text(const std::string& text, std::string_view copied, std::string_view not_copied)
{
    rt_page_copy(text.data(), length_of(text), copied.data(), length_of(copied), not_copied.data(), length_of(not_copied));
}

namespace {

void on_pointer(void* user, int how, double x, double y)
{
    auto* self = static_cast<WebBackend*>(user);
    using Type = InputEvent::Type;
    switch (how) {
    case 0:
        self->deliver({ Type::PointerMove, self->scene_point(x, y) });
        break;
    case 1:
    case 4:
        // The page keeps the browser from focusing the canvas by itself, so
        // it is done here; the scene's focus follows the press.
        rt_page_mirror_take_keys();
        // The press is handled inside the browser's event (the button going
        // down, the finger's lift), so that a web address it opens is let
        // through.
        self->deliver({ how == 1 ? Type::Press : Type::TouchUp, self->scene_point(x, y) });
        break;
    case 3:
        self->deliver({ Type::TouchDown, self->scene_point(x, y) });
        break;
    case 5:
        self->deliver({ Type::TouchCancel });
        break;
    default:
        // A finger lifted leaves nothing hovered behind it.
        self->deliver({ Type::PointerLeave });
        break;
    }
}

// As the desktop reads the keys: the named ones by what they are, the rest
// by what they type in the keyboard's layout and where they stand
// (KeyboardEvent.key and .code), which the core's rules make letters of.
std::optional<InputEvent> translate_key(const EmscriptenKeyboardEvent& event)
{
    using Cap = KeyStroke::Cap;
    static constexpr std::pair<std::string_view, Cap> caps[] {
        { "Escape", Cap::Escape },
        { "Tab", Cap::Tab },
        { "ArrowUp", Cap::Up },
        { "ArrowDown", Cap::Down },
        { "ArrowLeft", Cap::Left },
        { "ArrowRight", Cap::Right },
        { "Enter", Cap::Enter },
        { " ", Cap::Space },
    };
    const std::string_view name = event.key;
    KeyStroke stroke;
    for (const auto& [key, cap] : caps) {
        if (name == key)
            stroke.cap = cap;
    }
    stroke.typed = only_character(name);
    const std::string_view code = event.code;
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        stroke.place = code[3];
    stroke.shift = event.shiftKey;
    stroke.shortcut_modifier = event.ctrlKey || event.altKey || event.metaKey;
    // Ctrl, or Command on a Mac, where the browser's own commands take it.
    stroke.command = (event.ctrlKey != event.metaKey) && !event.altKey;
    stroke.repeat = event.repeat;
    return scene_key(stroke, KeyHost::Page);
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
    // A copy leaves the browser's own (of a selection, if there is one) as
    // it is; the program's comes after it.
    if (translated->type == InputEvent::Type::Copy)
        return EM_FALSE;
    // Taken: Tab does not move the browser's focus off the canvas, Space does
    // not scroll the page.
    return EM_TRUE;
}

void on_view(void* user)
{
    static_cast<WebBackend*>(user)->deliver({ InputEvent::Type::Resize });
}

}

}
