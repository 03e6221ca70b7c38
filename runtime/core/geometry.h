#pragma once

#include <cstdint>

namespace rt {

// Scene coordinates: whole pixels, origin at the top left, y growing downward.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(Point, Point) = default;
    // A point moved by an offset.
    friend constexpr Point operator+(Point p, Point offset) { return { p.x + offset.x, p.y + offset.y }; }
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(Size, Size) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(Point p) const
    {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel in the middle, rounded towards the top left.
    Point centre() const { return { x + width / 2, y + height / 2 }; }
    // The rectangle with `by` pixels more on every side.
    Rect grown(int by) const { return { x - by, y - by, width + 2 * by, height + 2 * by }; }
    Rect grown(struct Edges by) const;
    friend bool operator==(Rect, Rect) = default;
};

// How far each side of a rectangle moves out (in, where negative).
struct Edges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    static constexpr Edges all(int by) { return { by, by, by, by }; }
    friend bool operator==(Edges, Edges) = default;
};

inline Rect Rect::grown(Edges by) const
{
    return { x - by.left, y - by.top, width + by.left + by.right, height + by.top + by.bottom };
}

struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(Color, Color) = default;
};

inline constexpr Color White { 255, 255, 255 };
inline constexpr Color Black { 0, 0, 0 };

// Where x of a text position lies on the line.
enum class Align {
    Left,
    Center,
    Right,
};

}
