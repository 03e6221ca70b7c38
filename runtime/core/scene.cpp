/*
 * Runs the elements through their handlers: an input and update pass first, then a drawing that
 * may not change them. Handlers are called by walks over the element list, and they may create,
 * remove or restart from within one. Removal therefore only marks an element, and a restart only
 * sets a flag, until the outermost walk is over and a flush applies both. The list stays in
 * creation order, on which the matching of presses relies. Once the program has ended, walks stop
 * and the remaining phases are skipped.
 */
#include "scene.h"

#include "canvas.h"
#include "system.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace rt {

Scene::Scene(const KindRegistry& kinds, System& system, std::vector<Placement> start_kinds)
    : m_kinds(kinds)
    , m_system(system)
    , m_start_kinds(std::move(start_kinds))
{
    // From here on the names are the registry's own, so the caller's strings need not outlive the
    // call. An unregistered kind throws already here.
    for (auto& placement : m_start_kinds)
        placement.kind = m_kinds.stored(placement.kind);
}

Scene::~Scene() = default;

void Scene::set_start_place(Kind kind, Point at)
{
    // Changes each placement of the kind, but no element that exists already: the new place counts
    // from the next scene start.
    for (auto& placement : m_start_kinds) {
        if (placement.kind == kind)
            placement.at = at;
    }
}

// Turns a change attempted while elements draw into an exception, since the frame loop leaves out
// frames on the understanding that drawing changes nothing.
void Scene::refuse_while_drawn() const
{
    if (m_drawing)
        throw std::logic_error("the scene was changed while it was drawn");
}

template<typename Handler>
void Scene::walk(Handler&& handler)
{
    // Elements are only appended while a walk is going on, never erased, so
    // the indices below stay valid; those appended meanwhile lie beyond `n`.
    {
        Walking walking(*this);
        const std::size_t n = m_elements.size();
        for (std::size_t i = 0; i < n && !m_ended; ++i) {
            Element& element = *m_elements[i];
            // Checked at each visit, because a handler earlier in the same walk may have removed
            // this element.
            if (!element.m_removed)
                handler(element);
        }
    }
    flush();
}

void Scene::flush()
{
    if (m_walk_depth > 0 || m_flushing)
        return;
    // Scene starts walk the scene themselves; a restart that one of them
    // requests is applied by this loop, not by a nested flush.
    m_flushing = true;
    // Each round erases the removed elements and then applies at most one restart. The walks
    // inside begin_scene() do not flush while m_flushing is set, so whatever their handlers remove
    // or request is dealt with in the next round.
    for (;;) {
        std::erase_if(m_elements, [](const auto& element) { return element->m_removed; });
        if (!m_restart_requested || m_ended)
            break;
        m_restart_requested = false;
        m_elements.clear();
        begin_scene(StartHandlers::SceneOnly);
    }
    m_flushing = false;
}

void Scene::begin_scene(StartHandlers handlers)
{
    ++m_starts;
    {
        // Holds back the flush at the end of each create(), so that a removal or restart from one
        // on_create() waits until all the start elements exist.
        Walking walking(*this);
        for (const auto& placement : m_start_kinds)
            create(placement.kind, placement.at);
    }
    if (handlers == StartHandlers::ProgramAndScene)
        walk([](Element& element) { element.on_program_start(); });
    walk([](Element& element) { element.on_scene_start(); });
}

void Scene::start()
{
    begin_scene(StartHandlers::ProgramAndScene);
    flush();
    settle_focus();
}

ElementId Scene::create(Kind kind, Point at)
{
    refuse_while_drawn();
    const auto& entry = m_kinds.at(kind);
    auto element = entry.make();
    element->m_scene = this;
    element->m_kind = m_kinds.stored(kind);
    element->m_id = m_next_id++;
    element->m_layer = entry.layer;
    element->m_position = at;
    const ElementId id = element->m_id;
    // Taken before the move and not through the list, as on_create() may create more elements and
    // make the vector reallocate. The element itself does not move.
    Element& created = *element;
    m_elements.push_back(std::move(element));

    {
        Walking walking(*this);
        created.on_create();
    }
    // Outside any walk this destroys the new element if on_create() removed
    // it, which is why only its id is handed back.
    flush();
    return id;
}

// Only marks the element, so a handler may remove its own element and go on running. Clearing the
// hover means that it gets no on_pointer_leave().
void Scene::remove(Element& element)
{
    refuse_while_drawn();
    element.m_removed = true;
    element.m_hovered = false;
}

void Scene::remove_all(Kind kind)
{
    refuse_while_drawn();
    m_kinds.require(kind);
    for (auto& element : m_elements) {
        if (!element->m_removed && element->m_kind == kind)
            remove(*element);
    }
}

void Scene::move_all(Kind kind, Point to)
{
    refuse_while_drawn();
    m_kinds.require(kind);
    for (auto& element : m_elements) {
        if (!element->m_removed && element->m_kind == kind)
            element->m_position = to;
    }
}

std::optional<Point> Scene::position_of(Kind kind) const
{
    m_kinds.require(kind);
    for (const auto& element : m_elements) {
        if (!element->m_removed && element->m_kind == kind)
            return element->m_position;
    }
    return std::nullopt;
}

std::size_t Scene::count(Kind kind) const
{
    m_kinds.require(kind);
    return static_cast<std::size_t>(std::count_if(m_elements.begin(), m_elements.end(),
        [&](const auto& element) { return !element->m_removed && element->m_kind == kind; }));
}

// Called from a handler, this returns with the old scene still in place, and the restart follows
// when the outermost walk ends. Outside a walk it is done on return.
void Scene::restart()
{
    refuse_while_drawn();
    m_restart_requested = true;
    flush();
}

void Scene::end_program()
{
    refuse_while_drawn();
    m_ended = true;
}

void Scene::open_url(const std::string& url)
{
    m_system.open_url(url);
}

void Scene::announce(std::string_view line)
{
    m_system.announce(line);
}

void Scene::copy_text(const std::string& text, std::string_view copied, std::string_view not_copied)
{
    m_system.copy_text(text, copied, not_copied);
}

std::vector<Rect> Scene::pointer_areas() const
{
    std::vector<Rect> areas;
    for (const auto& element : m_elements) {
        if (!element->m_removed && !element->hit_area().empty())
            areas.push_back(element->hit_area());
    }
    return areas;
}

// The pointers are borrowed and hold only until a flush erases the elements or a restart clears
// them.
std::vector<const Element*> Scene::elements() const
{
    std::vector<const Element*> live;
    for (const auto& element : m_elements) {
        if (!element->m_removed)
            live.push_back(element.get());
    }
    return live;
}

// True when dispatch_hover() would find nothing to change. An element that moved under a resting
// pointer makes this false, so one more pass can tell it of the pointer.
bool Scene::settled() const
{
    if (m_restart_requested)
        return false;
    return std::none_of(m_elements.begin(), m_elements.end(), [&](const auto& element) {
        if (element->m_removed)
            return false;
        bool inside = m_pointer && element->hit_area().contains(*m_pointer);
        return inside != element->m_hovered;
    });
}

void Scene::dispatch_hover()
{
    walk([this](Element& element) {
        bool inside = m_pointer && element.hit_area().contains(*m_pointer);
        if (inside && !element.m_hovered) {
            // Set before the handler runs: if the handler removes the element, remove() clears the
            // flag and it must stay cleared.
            element.m_hovered = true;
            element.on_pointer_enter();
        } else if (!inside && element.m_hovered) {
            element.m_hovered = false;
            element.on_pointer_leave();
        }
    });
}

std::vector<ElementId> Scene::under(Point at) const
{
    std::vector<ElementId> found;
    for (const auto& element : m_elements) {
        if (!element->m_removed && element->hit_area().contains(at))
            found.push_back(element->m_id);
    }
    return found;
}

void Scene::dispatch_touch(FrameInput::Touch touch)
{
    using Touch = FrameInput::Touch;
    switch (touch) {
    case Touch::None:
        return;
    case Touch::Down:
        m_touched = m_pointer ? under(*m_pointer) : std::vector<ElementId>();
        return;
    case Touch::Up:
        if (m_touched && m_pointer) {
            // Taking the list away first lets one touch press at most once. An Up with no Down
            // before it, or after a Cancel, finds no list and does nothing. If the finger landed
            // on elements 3 and 5 and lifts over 5 and 8, only 5 is pressed.
            std::vector<ElementId> touched = std::move(*m_touched);
            m_touched.reset();
            m_focus_shown = false;
            dispatch_press(*m_pointer, touched);
        }
        return;
    case Touch::Cancel:
        m_touched.reset();
        return;
    }
}

void Scene::dispatch_press(Point at)
{
    dispatch_press(at, under(at));
}

void Scene::dispatch_press(Point at, const std::vector<ElementId>& among)
{
    // Who gets the press is settled when it happens: an element moved under
    // the pointer by an earlier handler does not get it, and one moved away
    // still does. Ids grow with creation, so both lists are sorted.
    std::vector<ElementId> pressed;
    const std::vector<ElementId> here = under(at);
    std::set_intersection(here.begin(), here.end(), among.begin(), among.end(), std::back_inserter(pressed));
    // Of several pressed elements, the first created that can hold the focus gets it, before any
    // on_press() runs.
    auto taker = std::find_if(pressed.begin(), pressed.end(), [&](ElementId id) { return focus_holder(id); });
    if (taker != pressed.end()) {
        // The place goes with the id: should the element go away in its
        // press, the focus moves on from where it stood.
        m_focus = *taker;
        m_focus_place = focus_holder(*taker)->reading_place();
    }
    walk([&](Element& element) {
        if (std::binary_search(pressed.begin(), pressed.end(), element.m_id))
            element.on_press();
    });
}

void Scene::dispatch_reader(ReaderRequest request)
{
    const Element* target = nullptr;
    for (const auto& element : m_elements) {
        if (element->m_id == request.element && !element->m_removed)
            target = element.get();
    }
    // The reader may ask for an element that has gone since it was described; such a request is
    // dropped.
    if (!target)
        return;
    switch (request.action) {
    case ReaderRequest::Action::Focus:
        if (focus_holder(target->m_id)) {
            m_focus = target->m_id;
            m_focus_place = target->reading_place();
            m_focus_shown = true;
        }
        return;
    case ReaderRequest::Action::Press:
        if (!target->hit_area().empty()) {
            m_focus_shown = true;
            // The press goes by place and not by id, so other elements lying over or under that
            // point are pressed too. The middle of a non-empty area is always inside it: a width
            // of 1 gives x itself.
            dispatch_press(target->hit_area().centre());
        }
        return;
    }
}

void Scene::advance(const FrameInput& input)
{
    // The pointer comes first, so that hover and any press in this pass are judged by where it is
    // now.
    m_pointer = input.pointer;
    dispatch_hover();
    if (input.press && m_pointer && !m_ended) {
        m_focus_shown = false;
        dispatch_press(*m_pointer);
    }
    if (!m_ended)
        dispatch_touch(input.touch);
    if (input.key && !m_ended)
        dispatch_key(*input.key);
    if (input.reader && !m_ended) {
        settle_focus();
        dispatch_reader(*input.reader);
    }
    if (input.escape && !m_ended)
        walk([](Element& element) { element.on_escape(); });
    if (input.copy && !m_ended)
        walk([](Element& element) { element.on_copy(); });
    if (m_ended)
        return;
    // The focus is settled once for what the input handlers changed, before the updates run, and
    // again afterwards for what the updates changed, so that the frame shows it right.
    settle_focus();
    walk([](Element& element) { element.on_update(); });
    if (m_ended)
        return;
    settle_focus();
}

void Scene::draw(Canvas& canvas)
{
    canvas.begin_frame();
    if (m_background)
        canvas.fill(*m_background);
    // Indices are sorted and not the elements, whose creation order must stay. The sort is stable,
    // so layers 1, 0, 1 are drawn in the order 1, 0, 2, with the later created on top within a
    // layer.
    std::vector<std::size_t> order(m_elements.size());
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return m_elements[a]->m_layer < m_elements[b]->m_layer; });
    {
        Walking walking(*this);
        Drawing drawing(*this);
        for (std::size_t i : order) {
            const Element& element = *m_elements[i];
            if (!element.m_removed)
                element.on_draw(canvas);
        }
    }
    // Drawn after the elements, so the ring lies over every layer.
    draw_focus_ring(canvas);
    canvas.end_frame();
    // After the frame, so that a reader finds things where they are shown.
    if (m_system.wants_description())
        m_system.describe(describe());
}

}
