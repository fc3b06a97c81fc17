// Rectangles and points between the window library's records (RECT, POINT) and the
// platform's values (tavo::Rect, tavo::Point); both count in the same pixels.
#pragma once

#include "tavo/geometry.h"
#include "win/gdi_types.h"

namespace drafel {

constexpr RECT toRECT(const tavo::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
constexpr tavo::Rect toRect(const RECT& r) { return tavo::Rect{r.left, r.top, r.right, r.bottom}; }
constexpr POINT toPOINT(const tavo::Point& p) { return POINT{p.x, p.y}; }
constexpr tavo::Point toPoint(const POINT& p) { return tavo::Point{p.x, p.y}; }

// The overlap of two rectangles; the zero rectangle when they do not overlap.
constexpr tavo::Rect intersection(const tavo::Rect& a, const tavo::Rect& b) {
    const tavo::Rect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                       a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    return r.isEmpty() ? tavo::Rect{} : r;
}

}  // namespace drafel
