/*
 * Keeps the elements in creation order and takes each frame through hover, press, escape, update
 * and drawing by layer. Handlers may change the scene while they run, so removal and restart first
 * only set flags, and flush() carries them out once m_walk_depth is back to zero. Code that calls
 * handlers outside walk() raises that depth itself. Between frames, settled() compares the stored
 * pointer with the hover flags to tell whether another pass is due.
 */
#include "scene.h"

#include "canvas.h"
#include "system.h"

#include <algorithm>
#include <numeric>

namespace rt {

Scene::Scene(const KindRegistry& kinds, System& system, std::vector<Placement> start_kinds)
    : m_kinds(kinds)
    , m_system(system)
    , m_start_kinds(std::move(start_kinds))
{
    for (auto& placement : m_start_kinds)
        placement.kind = m_kinds.stored_name(placement.kind);
}

Scene::~Scene() = default;

template<typename Handler>
void Scene::walk(Handler&& handler)
{
    // Elements are only appended while a walk is going on, never erased, so
    // the indices below stay valid; those appended meanwhile lie beyond `n`.
    ++m_walk_depth;
    const std::size_t n = m_elements.size();
    for (std::size_t i = 0; i < n && !m_ended; ++i) {
        // The reference survives a handler that creates elements: growing the vector moves the
        // unique_ptrs, not the elements they own.
        Element& element = *m_elements[i];
        if (!element.m_removed)
            handler(element);
    }
    --m_walk_depth;
    flush();
}

void Scene::flush()
{
    if (m_walk_depth > 0 || m_flushing)
        return;
    // Scene starts walk the scene themselves; a restart that one of them
    // requests is applied by this loop, not by a nested flush.
    m_flushing = true;
    for (;;) {
        std::erase_if(m_elements, [](const auto& element) { return element->m_removed; });
        if (!m_restart_requested || m_ended)
            break;
        // Cleared before the scene start, so that a request made by one of its handlers is still
        // set when the loop comes round.
        m_restart_requested = false;
        m_elements.clear();
        begin_scene(StartHandlers::SceneOnly);
    }
    m_flushing = false;
}

void Scene::begin_scene(StartHandlers handlers)
{
    // Holds back the flush() at the end of each create(), so a restart requested by an on_create()
    // waits until every start kind has been created.
    ++m_walk_depth;
    for (const auto& placement : m_start_kinds)
        create(placement.kind, placement.at);
    --m_walk_depth;
    if (handlers == StartHandlers::ProgramAndScene)
        walk([](Element& element) { element.on_program_start(); });
    walk([](Element& element) { element.on_scene_start(); });
}

void Scene::start()
{
    begin_scene(StartHandlers::ProgramAndScene);
    flush();
}

ElementId Scene::create(std::string_view kind_name, Point at)
{
    const auto& kind = m_kinds.at(kind_name);
    auto element = kind.make();
    element->m_scene = this;
    element->m_kind = m_kinds.stored_name(kind_name);
    // Not reset by a restart: ids rise along m_elements, which dispatch_press() needs for its
    // binary search.
    element->m_id = m_next_id++;
    element->m_layer = kind.layer;
    element->m_position = at;
    const ElementId id = element->m_id;
    Element& created = *element;
    m_elements.push_back(std::move(element));

    // Without the raised depth, an on_create() that removes its own element and then creates
    // another would have its element destroyed by the inner flush() while still running.
    ++m_walk_depth;
    created.on_create();
    --m_walk_depth;
    // Outside any walk this destroys the new element if on_create() removed
    // it, which is why only its id is handed back.
    flush();
    return id;
}

void Scene::remove(Element& element)
{
    element.m_removed = true;
    // An element removed while hovered gets no on_pointer_leave(). No flush() is called here, so
    // outside a walk it stays in m_elements until the next one.
    element.m_hovered = false;
}

void Scene::remove_all(std::string_view kind)
{
    m_kinds.require(kind);
    for (auto& element : m_elements) {
        if (!element->m_removed && element->m_kind == kind)
            remove(*element);
    }
}

void Scene::move_all(std::string_view kind, Point to)
{
    m_kinds.require(kind);
    for (auto& element : m_elements) {
        if (!element->m_removed && element->m_kind == kind)
            element->m_position = to;
    }
}

std::optional<Point> Scene::position_of(std::string_view kind) const
{
    m_kinds.require(kind);
    for (const auto& element : m_elements) {
        if (!element->m_removed && element->m_kind == kind)
            return element->m_position;
    }
    return std::nullopt;
}

std::size_t Scene::count(std::string_view kind) const
{
    m_kinds.require(kind);
    return static_cast<std::size_t>(std::count_if(m_elements.begin(), m_elements.end(),
        [&](const auto& element) { return !element->m_removed && element->m_kind == kind; }));
}

void Scene::restart()
{
    m_restart_requested = true;
    flush();
}

void Scene::end_program()
{
    m_ended = true;
}

void Scene::open_url(const std::string& url)
{
    m_system.open_url(url);
}

std::vector<const Element*> Scene::elements() const
{
    std::vector<const Element*> live;
    for (const auto& element : m_elements) {
        if (!element->m_removed)
            live.push_back(element.get());
    }
    return live;
}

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
            // Set before the handler runs: if that removes the element, the false written by
            // remove() must stand.
            element.m_hovered = true;
            element.on_pointer_enter();
        } else if (!inside && element.m_hovered) {
            element.m_hovered = false;
            element.on_pointer_leave();
        }
    });
}

void Scene::dispatch_press()
{
    if (!m_pointer)
        return;
    // Who gets the press is settled when the button goes down: an element
    // moved under the pointer by an earlier handler does not get it, and one
    // moved away still does.
    std::vector<ElementId> pressed;
    for (const auto& element : m_elements) {
        if (!element->m_removed && element->hit_area().contains(*m_pointer))
            pressed.push_back(element->m_id);
    }
    // Ids grow with creation, so the list is sorted.
    walk([&](Element& element) {
        // With ids 3 and 7 in the list, an element 5 that the handler of 3 moves under the pointer
        // is passed over, while 7 gets its press unless it was removed or the program ended.
        if (std::binary_search(pressed.begin(), pressed.end(), element.m_id))
            element.on_press();
    });
}

void Scene::frame(const FrameInput& input, Canvas& canvas)
{
    m_pointer = input.pointer;
    dispatch_hover();
    if (input.press && !m_ended)
        dispatch_press();
    if (input.escape && !m_ended)
        walk([](Element& element) { element.on_escape(); });
    if (m_ended)
        return;
    walk([](Element& element) { element.on_update(); });
    if (m_ended)
        return;

    canvas.begin_frame();
    if (m_background)
        canvas.fill(*m_background);
    std::vector<std::size_t> order(m_elements.size());
    std::iota(order.begin(), order.end(), std::size_t { 0 });
    // Sorts indices because m_elements itself must stay in creation order. Being stable, the sort
    // keeps that order within a layer: layers 1, 0, 1 give the order 1, 0, 2, so the later of two
    // equals is drawn last.
    std::stable_sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return m_elements[a]->m_layer < m_elements[b]->m_layer; });
    // The indices hold only while nothing is erased, so removals and restarts from on_draw() wait
    // for the flush() below. This loop does not test m_ended: a program ended while drawing still
    // completes its frame.
    ++m_walk_depth;
    for (std::size_t i : order) {
        Element& element = *m_elements[i];
        if (!element.m_removed)
            element.on_draw(canvas);
    }
    --m_walk_depth;
    flush();
    canvas.end_frame();
}

}
