// The edge arithmetic of a drag: a drag moves each edge of a rectangle by its own
// delta, kept as a rectangle {left, top, right, bottom} of deltas.
#pragma once

#include <algorithm>

#include "tavo/geometry.h"

namespace drafel {

// `rect` with each edge moved by its delta.
constexpr tavo::Rect plusEdges(const tavo::Rect& rect, const tavo::Rect& deltas) {
    return {rect.left + deltas.left, rect.top + deltas.top, rect.right + deltas.right, rect.bottom + deltas.bottom};
}

// The deltas that take `from` to `to`, edge by edge.
constexpr tavo::Rect edgeDeltasBetween(const tavo::Rect& from, const tavo::Rect& to) {
    return {to.left - from.left, to.top - from.top, to.right - from.right, to.bottom - from.bottom};
}

// The smallest rectangle holding both.
constexpr tavo::Rect spanOf(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace drafel
