// Integer geometry in model units.
#pragma once

#include <cstdint>

namespace tavo {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Point() = default;
    constexpr Point(std::int32_t px, std::int32_t py) : x(px), y(py) {}
    friend constexpr bool operator==(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(const Point& a, const Point& b) { return a.x != b.x || a.y != b.y; }
    friend constexpr Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
};

struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

inline constexpr Size kEmptySize{0, 0};

// A rectangle; containment is half-open (left <= x < right, top <= y < bottom).
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    constexpr std::int32_t width() const { return right - left; }
    constexpr std::int32_t height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(const Point& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Worked out wide, so that rectangles spanning the whole coordinate range do not overflow.
    constexpr Point center() const {
        return {static_cast<std::int32_t>(left + (std::int64_t{right} - left) / 2),
                static_cast<std::int32_t>(top + (std::int64_t{bottom} - top) / 2)};
    }
    // The same rectangle moved by `by`.
    constexpr Rect offsetBy(const Point& by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    // Left at most right and top at most bottom.
    constexpr void normalize() {
        if (left > right) { std::int32_t t = left; left = right; right = t; }
        if (top > bottom) { std::int32_t t = top; top = bottom; bottom = t; }
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tavo
