#include "scene.h"

#include "canvas.h"
#include "system.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <stdexcept>
#include <tuple>

namespace rt {

namespace {

auto reading_place(const Rect& area)
{
    return std::make_tuple(area.y, area.x);
}

// How far apart two ranges [a0, a1) and [b0, b1) are; 0 if they overlap.
int gap_between(int a0, int a1, int b0, int b1)
{
    return std::max({ 0, b0 - a1, a0 - b1 });
}

// How far `to` lies from `from` along an arrow key's direction and across
// it, if it lies wholly that way. Left and Right take only what stands
// beside `from`, in its row.
std::optional<std::pair<int, int>> distance_towards(Key key, const Rect& from, const Rect& to)
{
    const int across_x = gap_between(from.x, from.x + from.width, to.x, to.x + to.width);
    const int across_y = gap_between(from.y, from.y + from.height, to.y, to.y + to.height);
    switch (key) {
    case Key::Down:
        if (to.y >= from.y + from.height)
            return std::make_pair(to.y - (from.y + from.height), across_x);
        break;
    case Key::Up:
        if (to.y + to.height <= from.y)
            return std::make_pair(from.y - (to.y + to.height), across_x);
        break;
    case Key::Right:
        if (to.x >= from.x + from.width && across_y == 0)
            return std::make_pair(to.x - (from.x + from.width), 0);
        break;
    case Key::Left:
        if (to.x + to.width <= from.x && across_y == 0)
            return std::make_pair(from.x - (to.x + to.width), 0);
        break;
    default:
        break;
    }
    return std::nullopt;
}

}

Scene::Scene(const KindRegistry& kinds, System& system, std::vector<Placement> start_kinds)
    : m_kinds(kinds)
    , m_system(system)
    , m_start_kinds(std::move(start_kinds))
{
    for (auto& placement : m_start_kinds)
        placement.kind = m_kinds.stored(placement.kind);
}

Scene::~Scene() = default;

void Scene::set_start_place(Kind kind, Point at)
{
    for (auto& placement : m_start_kinds) {
        if (placement.kind == kind)
            placement.at = at;
    }
}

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
    {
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

void Scene::focus(Kind kind)
{
    refuse_while_drawn();
    m_focus_request = m_kinds.stored(kind);
}

std::optional<ElementId> Scene::focused() const
{
    if (focus_holder(m_focus))
        return m_focus;
    return std::nullopt;
}

const Element* Scene::focus_holder(ElementId id) const
{
    for (const auto& element : m_elements) {
        if (element->m_id == id)
            return !element->m_removed && element->focusable() && !element->hit_area().empty() ? element.get() : nullptr;
    }
    return nullptr;
}

std::vector<const Element*> Scene::focus_stops() const
{
    std::vector<const Element*> stops;
    for (const auto& element : m_elements) {
        if (!element->m_removed && element->focusable() && !element->hit_area().empty())
            stops.push_back(element.get());
    }
    // Stable, so that of copies stacked at one place the first made stays.
    std::stable_sort(stops.begin(), stops.end(), [](const Element* a, const Element* b) {
        Rect p = a->hit_area();
        Rect q = b->hit_area();
        return std::tie(p.y, p.x, p.width, p.height) < std::tie(q.y, q.x, q.width, q.height);
    });
    auto stacked = std::unique(stops.begin(), stops.end(),
        [](const Element* a, const Element* b) { return a->hit_area() == b->hit_area(); });
    stops.erase(stacked, stops.end());
    return stops;
}

void Scene::settle_focus()
{
    if (m_focus_request) {
        Kind kind = *m_focus_request;
        m_focus_request.reset();
        for (const auto& element : m_elements) {
            if (element->m_kind == kind && focus_holder(element->m_id)) {
                m_focus = element->m_id;
                break;
            }
        }
    }
    const Element* holder = focus_holder(m_focus);
    if (!holder) {
        auto stops = focus_stops();
        if (stops.empty()) {
            m_focus = 0;
            return;
        }
        holder = stops.front();
        if (m_focus_area) {
            auto next = std::find_if(stops.begin(), stops.end(),
                [&](const Element* stop) { return reading_place(stop->hit_area()) > reading_place(*m_focus_area); });
            if (next != stops.end())
                holder = *next;
        }
        m_focus = holder->m_id;
    }
    m_focus_area = holder->hit_area();
}

void Scene::move_focus(Key key)
{
    auto stops = focus_stops();
    const Element* holder = focus_holder(m_focus);
    if (stops.empty() || !holder)
        return;
    const Rect from = holder->hit_area();
    auto here = std::find_if(stops.begin(), stops.end(), [&](const Element* stop) { return stop->hit_area() == from; });
    const Element* to = nullptr;
    const std::string group = key == Key::Tab || key == Key::BackTab ? std::string() : group_of(*holder);
    if (key == Key::Tab) {
        to = (here == stops.end() || here + 1 == stops.end()) ? stops.front() : *(here + 1);
    } else if (key == Key::BackTab) {
        to = (here == stops.end() || here == stops.begin()) ? stops.back() : *(here - 1);
    } else if (!group.empty()) {
        std::vector<const Element*> members;
        std::copy_if(stops.begin(), stops.end(), std::back_inserter(members), [&](const Element* stop) { return group_of(*stop) == group; });
        auto at = std::find_if(members.begin(), members.end(), [&](const Element* stop) { return stop->hit_area() == from; });
        if (at != members.end()) {
            const bool forward = key == Key::Down || key == Key::Right;
            if (forward)
                to = at + 1 == members.end() ? members.front() : *(at + 1);
            else
                to = at == members.begin() ? members.back() : *(at - 1);
        }
    } else {
        // The nearest stop in that direction outside every group: the
        // smallest distance along it, then across it, then the first in
        // reading order.
        std::tuple<int, int, int, int> best {};
        for (const Element* stop : stops) {
            if (!group_of(*stop).empty())
                continue;
            const Rect area = stop->hit_area();
            auto distance = distance_towards(key, from, area);
            if (!distance)
                continue;
            std::tuple<int, int, int, int> rank { distance->first, distance->second, area.y, area.x };
            if (!to || rank < best) {
                to = stop;
                best = rank;
            }
        }
    }
    if (to) {
        m_focus = to->m_id;
        m_focus_area = to->hit_area();
    }
}

std::string Scene::group_of(const Element& element)
{
    Describer describer;
    element.on_describe(describer);
    return describer.m_has_self ? describer.m_self.group : std::string();
}

bool Scene::tab_would_wrap(Key key) const
{
    if (key != Key::Tab && key != Key::BackTab)
        return false;
    auto stops = focus_stops();
    if (stops.empty())
        return true;
    const Element* holder = focus_holder(m_focus);
    // Without a holder the key would find the focus a place first; it
    // leaves nothing to wrap from.
    if (!holder)
        return false;
    const Element* end = key == Key::Tab ? stops.back() : stops.front();
    return end->hit_area() == holder->hit_area();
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

std::vector<ReaderNode> Scene::describe() const
{
    const std::optional<ElementId> focus = focused();
    std::vector<ReaderNode> nodes;
    for (const auto& element : m_elements) {
        if (element->m_removed)
            continue;
        Describer describer;
        element->on_describe(describer);
        if (describer.m_has_self) {
            bool focusable = focus_holder(element->m_id) != nullptr;
            nodes.push_back({ element->m_id, 0, std::move(describer.m_self), element->hit_area(), focusable, focus == element->m_id });
        }
        int part = 1;
        for (auto& text : describer.m_texts)
            nodes.push_back({ element->m_id, part++, std::move(text.about), text.area, false, false });
    }
    // Stable, so that of copies stacked at one place the first made stays,
    // as it does among the focus stops.
    std::stable_sort(nodes.begin(), nodes.end(),
        [](const ReaderNode& a, const ReaderNode& b) { return reading_place(a.area) < reading_place(b.area); });
    std::vector<ReaderNode> read;
    for (auto& node : nodes) {
        auto copy = std::find_if(read.begin(), read.end(),
            [&](const ReaderNode& kept) { return kept.area == node.area && kept.about == node.about; });
        if (copy == read.end()) {
            read.push_back(std::move(node));
        } else if (node.focused) {
            copy->focused = true;
        }
    }
    return read;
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
            element.m_hovered = true;
            element.on_pointer_enter();
        } else if (!inside && element.m_hovered) {
            element.m_hovered = false;
            element.on_pointer_leave();
        }
    });
}

void Scene::dispatch_press(Point at)
{
    // Who gets the press is settled when the button goes down: an element
    // moved under the pointer by an earlier handler does not get it, and one
    // moved away still does.
    std::vector<ElementId> pressed;
    for (const auto& element : m_elements) {
        if (!element->m_removed && element->hit_area().contains(at))
            pressed.push_back(element->m_id);
    }
    auto taker = std::find_if(pressed.begin(), pressed.end(), [&](ElementId id) { return focus_holder(id); });
    if (taker != pressed.end()) {
        // The place goes with the id: should the element go away in its
        // press, the focus moves on from where it stood.
        m_focus = *taker;
        m_focus_area = focus_holder(*taker)->hit_area();
    }
    // Ids grow with creation, so the list is sorted.
    walk([&](Element& element) {
        if (std::binary_search(pressed.begin(), pressed.end(), element.m_id))
            element.on_press();
    });
}

void Scene::dispatch_key(KeyPress key)
{
    settle_focus();
    switch (key.key) {
    case Key::Tab:
    case Key::BackTab:
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
        m_focus_shown = true;
        move_focus(key.key);
        return;
    case Key::Press:
        if (const Element* holder = focus_holder(m_focus)) {
            m_focus_shown = true;
            dispatch_press(holder->hit_area().centre());
        }
        return;
    case Key::FocusInFirst:
    case Key::FocusInLast: {
        auto stops = focus_stops();
        if (stops.empty())
            return;
        const Element* to = key.key == Key::FocusInFirst ? stops.front() : stops.back();
        m_focus = to->m_id;
        m_focus_area = to->hit_area();
        m_focus_shown = true;
        return;
    }
    case Key::FocusOut:
        m_focus_shown = false;
        return;
    case Key::Letter: {
        const Element* first = nullptr;
        for (const auto& element : m_elements) {
            if (element->m_removed || element->shortcut() != key.letter || element->hit_area().empty())
                continue;
            if (!first || reading_place(element->hit_area()) < reading_place(first->hit_area()))
                first = element.get();
        }
        if (first) {
            m_focus_shown = true;
            dispatch_press(first->hit_area().centre());
        }
        return;
    }
    }
}

void Scene::dispatch_reader(ReaderRequest request)
{
    const Element* target = nullptr;
    for (const auto& element : m_elements) {
        if (element->m_id == request.element && !element->m_removed)
            target = element.get();
    }
    if (!target)
        return;
    switch (request.action) {
    case ReaderRequest::Action::Focus:
        if (focus_holder(target->m_id)) {
            m_focus = target->m_id;
            m_focus_area = target->hit_area();
            m_focus_shown = true;
        }
        return;
    case ReaderRequest::Action::Press:
        if (!target->hit_area().empty()) {
            m_focus_shown = true;
            dispatch_press(target->hit_area().centre());
        }
        return;
    }
}

void Scene::draw_focus_ring(Canvas& canvas) const
{
    if (!m_focus_shown)
        return;
    if (const Element* holder = focus_holder(m_focus)) {
        const FocusRing& ring = m_focus_ring;
        int outset = holder->focus_ring_outset().value_or(ring.outset);
        canvas.draw_outline(holder->hit_area().grown(outset), ring.color, ring.width);
    }
}

void Scene::advance(const FrameInput& input)
{
    m_pointer = input.pointer;
    dispatch_hover();
    if (input.press && m_pointer && !m_ended) {
        m_focus_shown = false;
        dispatch_press(*m_pointer);
    }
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
    draw_focus_ring(canvas);
    canvas.end_frame();
    // After the frame, so that a reader finds things where they are shown.
    if (m_system.wants_description())
        m_system.describe(describe());
}

}
