// Readable points and rectangles in failure messages.
#pragma once

#include <ostream>

#include "tavo/geometry.h"

namespace tavo {
inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << '(' << p.x << ", " << p.y << ')'; }
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << '{' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << '}';
}
}  // namespace tavo
