#include "draw_list.h"

#include <algorithm>
#include <cstdint>

namespace rt {

namespace {

// Beyond this many cells the pairing table costs more than it can save.
constexpr std::size_t pairing_cells = 1 << 18;
// More rectangles than this are first rid of duplicates, and then, if still
// as many, covered by one.
constexpr std::size_t many_areas = 64;
// Each rectangle costs a pass over the frame's calls and a transfer of its
// own; a few are fine, many are not.
constexpr std::size_t most_rectangles = 8;
// Two rectangles are joined when that adds at most this many pixels that
// neither covers: about what a rectangle of its own costs.
constexpr long long join_slack = 128 * 128;

long long area(Rect r)
{
    return static_cast<long long>(r.width) * r.height;
}

bool empty(Rect r)
{
    return r.width <= 0 || r.height <= 0;
}

Rect intersection(Rect a, Rect b)
{
    int left = std::max(a.x, b.x);
    int top = std::max(a.y, b.y);
    int right = std::min(a.x + a.width, b.x + b.width);
    int bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top)
        return {};
    return { left, top, right - left, bottom - top };
}

Rect bounding(Rect a, Rect b)
{
    int left = std::min(a.x, b.x);
    int top = std::min(a.y, b.y);
    int right = std::max(a.x + a.width, b.x + b.width);
    int bottom = std::max(a.y + a.height, b.y + b.height);
    return { left, top, right - left, bottom - top };
}

// The pixels that one rectangle around both covers and neither of them does.
long long waste(Rect a, Rect b)
{
    return area(bounding(a, b)) - (area(a) + area(b) - area(intersection(a, b)));
}

}

std::vector<int> pair_calls(const std::vector<DrawCall>& before, const std::vector<DrawCall>& after)
{
    const std::size_t n = before.size();
    const std::size_t m = after.size();
    std::vector<int> partner(m, -1);
    std::size_t start = 0;
    while (start < n && start < m && after[start] == before[start]) {
        partner[start] = static_cast<int>(start);
        ++start;
    }
    std::size_t end = 0;
    while (end < n - start && end < m - start && after[m - 1 - end] == before[n - 1 - end]) {
        partner[m - 1 - end] = static_cast<int>(n - 1 - end);
        ++end;
    }
    const std::size_t rows = n - start - end;
    const std::size_t columns = m - start - end;
    if (rows == 0 || columns == 0 || (rows + 1) * (columns + 1) > pairing_cells)
        return partner;

    // common(i, j): the length of the longest common subsequence of the
    // middle parts from before's i-th and after's j-th call on.
    std::vector<std::uint32_t> table((rows + 1) * (columns + 1), 0);
    auto common = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return table[i * (columns + 1) + j]; };
    auto equal = [&](std::size_t i, std::size_t j) { return after[start + j] == before[start + i]; };
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;)
            common(i, j) = equal(i, j) ? common(i + 1, j + 1) + 1 : std::max(common(i + 1, j), common(i, j + 1));
    }
    for (std::size_t i = 0, j = 0; i < rows && j < columns;) {
        if (equal(i, j)) {
            partner[start + j] = static_cast<int>(start + i);
            ++i;
            ++j;
        } else if (common(i + 1, j) >= common(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return partner;
}

const FontAsset* text_face_within(const DrawList& frame, Rect area)
{
    const FontAsset* found = nullptr;
    for (const DrawCall& call : frame.calls) {
        const TextCall* text = std::get_if<TextCall>(&call);
        if (!text || !text->font || text->text.empty())
            continue;
        const Point at = text->at;
        bool inside = at.x >= area.x && at.x <= area.x + area.width && at.y >= area.y && at.y <= area.y + area.height;
        if (inside && (!found || text->font->pixel_size > found->pixel_size))
            found = text->font;
    }
    return found;
}

std::vector<Rect> cover_areas(std::vector<Rect> areas, Rect bounds)
{
    std::vector<Rect> rects;
    for (Rect area : areas) {
        Rect inside = intersection(area, bounds);
        if (!empty(inside))
            rects.push_back(inside);
    }
    if (rects.size() > many_areas) {
        // Stacked copies of one element come with the same rectangle.
        std::sort(rects.begin(), rects.end(), [](Rect a, Rect b) {
            if (a.x != b.x)
                return a.x < b.x;
            if (a.y != b.y)
                return a.y < b.y;
            if (a.width != b.width)
                return a.width < b.width;
            return a.height < b.height;
        });
        rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
    }
    if (rects.size() > many_areas) {
        Rect all = rects.front();
        for (Rect r : rects)
            all = bounding(all, r);
        return { all };
    }

    // Join every pair that costs little, as long as there is one.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                if (waste(rects[i], rects[j]) <= join_slack) {
                    rects[i] = bounding(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    // Then the cheapest joins until few are left.
    while (rects.size() > most_rectangles) {
        std::size_t best_i = 0;
        std::size_t best_j = 1;
        long long best = waste(rects[0], rects[1]);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                long long cost = waste(rects[i], rects[j]);
                if (cost < best) {
                    best = cost;
                    best_i = i;
                    best_j = j;
                }
            }
        }
        rects[best_i] = bounding(rects[best_i], rects[best_j]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best_j));
    }
    return rects;
}

std::vector<Rect> ShownFrame::replace(const DrawList& next, Rect bounds, const BoxOf& box_of)
{
    if (!m_whole && next == m_list)
        return {};
    std::vector<Rect> boxes(next.calls.size());
    std::vector<Rect> changed;
    if (m_whole) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i] = box_of(next.calls[i]);
        changed.push_back(bounds);
    } else {
        std::vector<int> partner = pair_calls(m_list.calls, next.calls);
        std::vector<bool> kept(m_list.calls.size(), false);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (partner[i] >= 0) {
                boxes[i] = m_boxes[static_cast<std::size_t>(partner[i])];
                kept[static_cast<std::size_t>(partner[i])] = true;
            } else {
                boxes[i] = box_of(next.calls[i]);
                changed.push_back(boxes[i]);
            }
        }
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!kept[i])
                changed.push_back(m_boxes[i]);
        }
    }
    m_list = next;
    m_boxes = std::move(boxes);
    m_whole = false;
    return cover_areas(std::move(changed), bounds);
}

}
