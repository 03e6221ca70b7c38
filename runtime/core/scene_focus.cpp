// The scene's focus (scene.h): its stops in reading order, how the keys move
// it and press what holds it, its ring, and the description a screen reader
// reads in that same order.
#include "scene.h"

#include "canvas.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>

namespace rt {

namespace {

// The row decides first and the column only breaks ties, so a place at x 50, y 10 is read before
// one at x 0, y 20.
auto reading_order(Point place)
{
    // make_tuple copies the coordinates; a tuple of references would outlive `place`, which ends
    // with this call.
    return std::make_tuple(place.y, place.x);
}

auto reading_order(const Element& element)
{
    return reading_order(element.reading_place());
}

// How far apart two ranges [a0, a1) and [b0, b1) are; 0 if they overlap.
int gap_between(int a0, int a1, int b0, int b1)
{
    // [0, 10) and [15, 20) are max(0, 15 - 10, 0 - 20) = 5 apart, and ranges that only touch are 0
    // apart.
    return std::max({ 0, b0 - a1, a0 - b1 });
}

// How far `to` lies from `from` along an arrow key's direction and across
// it, if it lies wholly that way. Left and Right take only what stands
// beside `from`, in its row.
std::optional<std::pair<int, int>> distance_towards(Key key, const Rect& from, const Rect& to)
{
    const int across_x = gap_between(from.x, from.x + from.width, to.x, to.x + to.width);
    const int across_y = gap_between(from.y, from.y + from.height, to.y, to.y + to.height);
    // Touching edges still count as wholly that way: from a stop at y 0 and 10 high, Down reaches
    // one at y 10 with distance 0, but not one at y 9.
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

void Scene::focus(Kind kind)
{
    refuse_while_drawn();
    // No element is looked up yet, so one created before settle_focus() runs can still answer the
    // request.
    m_focus_request = m_kinds.stored(kind);
}

std::optional<ElementId> Scene::focused() const
{
    // m_focus may name an element that was removed or stopped taking focus since, so the id counts
    // only after this check.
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

// Uses the same three conditions as focus_holder(), so every stop is a possible holder. The
// reverse does not hold: a holder may be a stacked copy that is dropped here, which is why callers
// find it by hit area. The pointers are borrowed from m_elements.
std::vector<const Element*> Scene::focus_stops() const
{
    std::vector<const Element*> stops;
    for (const auto& element : m_elements) {
        if (!element->m_removed && element->focusable() && !element->hit_area().empty())
            stops.push_back(element.get());
    }
    // Stable, so that of copies stacked at one place the first made stays.
    std::stable_sort(stops.begin(), stops.end(), [](const Element* a, const Element* b) {
        Point pa = a->reading_place();
        Point pb = b->reading_place();
        Rect p = a->hit_area();
        Rect q = b->hit_area();
        // The hit area breaks ties because std::unique compares neighbours only. Areas A, B, A
        // read at one place sort with both A's side by side, so the second is dropped.
        return std::tie(pa.y, pa.x, p.y, p.x, p.width, p.height) < std::tie(pb.y, pb.x, q.y, q.x, q.width, q.height);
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
        // Cleared before the search, so a request that no element can answer is dropped and
        // doesn't fire at a later settle.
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
            // m_focus_place is left as it was, so when a stop appears again the search resumes
            // from where the focus last stood.
            m_focus = 0;
            return;
        }
        // The first stop is the fallback, both when no place was ever recorded and when nothing
        // comes after the recorded one. With the place at y 20 and stops at y 10 and 30 the focus
        // goes to 30; with only the stop at y 10 it wraps to that.
        holder = stops.front();
        if (m_focus_place) {
            auto next = std::find_if(stops.begin(), stops.end(),
                [&](const Element* stop) { return reading_order(*stop) > reading_order(*m_focus_place); });
            if (next != stops.end())
                holder = *next;
        }
        m_focus = holder->m_id;
    }
    // Recorded even if the focus stayed put, so an element that has moved is remembered at its
    // present place.
    m_focus_place = holder->reading_place();
}

void Scene::move_focus(Key key)
{
    auto stops = focus_stops();
    const Element* holder = focus_holder(m_focus);
    if (stops.empty() || !holder)
        return;
    const Rect from = holder->hit_area();
    // Matched by hit area, not by pointer, as the holder may be a stacked copy that focus_stops()
    // left out.
    auto here = std::find_if(stops.begin(), stops.end(), [&](const Element* stop) { return stop->hit_area() == from; });
    const Element* to = nullptr;
    const std::string group = key == Key::Tab || key == Key::BackTab ? std::string() : group_of(*holder);
    if (key == Key::Tab) {
        to = (here == stops.end() || here + 1 == stops.end()) ? stops.front() : *(here + 1);
    } else if (key == Key::BackTab) {
        to = (here == stops.end() || here == stops.begin()) ? stops.back() : *(here - 1);
    } else if (!group.empty()) {
        std::vector<const Element*> members;
        // copy_if keeps the order of `stops`, so the members are in reading order too. A group of
        // one wraps onto itself.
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
            // The holder never finds itself here: its area isn't empty, so it can't lie wholly
            // beyond its own edge.
            auto distance = distance_towards(key, from, area);
            if (!distance)
                continue;
            // Tuples compare from the left, so for Down a stop 10 below and 40 across beats one 20
            // below and straight under.
            std::tuple<int, int, int, int> rank { distance->first, distance->second, area.y, area.x };
            // `best` starts as all zeros, which would beat nearly any rank, so the first candidate
            // is taken without comparing.
            if (!to || rank < best) {
                to = stop;
                best = rank;
            }
        }
    }
    // With nothing that way, the focus and its recorded place stay as they are.
    if (to) {
        m_focus = to->m_id;
        m_focus_place = to->reading_place();
    }
}

// Asks the element to describe itself afresh on each call, so the group can change between keys.
// An element that describes only its texts belongs to no group.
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
    // Compared by area for the sake of stacked copies. With a single stop both directions wrap.
    return end->hit_area() == holder->hit_area();
}

std::vector<ReaderNode> Scene::describe() const
{
    const std::optional<ElementId> focus = focused();
    // Each with the place it is read at: an element's own, a text's corner.
    std::vector<std::pair<Point, ReaderNode>> placed;
    for (const auto& element : m_elements) {
        if (element->m_removed)
            continue;
        Describer describer;
        element->on_describe(describer);
        if (describer.m_has_self) {
            bool focusable = focus_holder(element->m_id) != nullptr;
            placed.push_back({ element->reading_place(),
                { element->m_id, 0, std::move(describer.m_self), element->hit_area(), focusable, focus == element->m_id } });
        }
        // Part 0 is the element itself, so its texts count from 1, even if it gave no description
        // of itself.
        int part = 1;
        for (auto& text : describer.m_texts)
            placed.push_back({ { text.area.x, text.area.y }, { element->m_id, part++, std::move(text.about), text.area, false, false } });
    }
    // Stable, so that of copies stacked at one place the first made stays,
    // as it does among the focus stops.
    std::stable_sort(placed.begin(), placed.end(),
        [](const auto& a, const auto& b) { return reading_order(a.first) < reading_order(b.first); });
    std::vector<ReaderNode> read;
    for (auto& entry : placed) {
        ReaderNode& node = entry.second;
        // Searches all kept nodes, since other nodes read at the same place may stand between two
        // copies.
        auto copy = std::find_if(read.begin(), read.end(),
            [&](const ReaderNode& kept) { return kept.area == node.area && kept.about == node.about; });
        if (copy == read.end()) {
            read.push_back(std::move(node));
        } else if (node.focused) {
            // The kept node has the first copy's id, yet must carry the mark when the focus rests
            // on a later copy.
            copy->focused = true;
        }
    }
    return read;
}

void Scene::dispatch_key(KeyPress key)
{
    // Settled first, so that the key acts from a live holder whenever there is any stop.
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
        m_focus_place = to->reading_place();
        m_focus_shown = true;
        return;
    }
    case Key::FocusOut:
        // Only the ring goes; m_focus stays, so focused() still names the element.
        m_focus_shown = false;
        return;
    case Key::Letter: {
        const Element* first = nullptr;
        for (const auto& element : m_elements) {
            // Focusability isn't asked for, so a shortcut also presses an element that Tab never
            // stops at.
            if (element->m_removed || element->shortcut() != key.letter || element->hit_area().empty())
                continue;
            // Strictly before, so of elements read at one place the first made wins.
            if (!first || reading_order(*element) < reading_order(*first))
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

void Scene::draw_focus_ring(Canvas& canvas) const
{
    if (!m_focus_shown)
        return;
    if (const Element* holder = focus_holder(m_focus)) {
        const FocusRing& ring = m_focus_ring;
        // An element's own outset replaces the scene's, while colour and width still come from the
        // scene's ring.
        Edges outset = holder->focus_ring_outset().value_or(Edges::all(ring.outset));
        canvas.draw_outline(holder->hit_area().grown(outset), ring.color, ring.width);
    }
}

}
