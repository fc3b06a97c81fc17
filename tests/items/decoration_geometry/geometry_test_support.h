// Readable points, rectangles and bounds in failure messages.
#pragma once

#include <ostream>

#include "items/DecorationOutlines.h"
#include "tavo/geometry.h"

namespace tavo {
// GoogleTest finds a printing operator through the namespace of the printed type, so each one
// stands beside its type; without it a failure shows raw bytes. They are inline because several
// test files include this header.
inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << '(' << p.x << ", " << p.y << ')'; }
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << '{' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << '}';
}
}  // namespace tavo

namespace drafel {
inline std::ostream& operator<<(std::ostream& out, const OutlineBounds& b) {
    return out << "x " << b.minX << ".." << b.maxX << ", y " << b.minY << ".." << b.maxY;
}
// A miss prints as "handle 0".
inline std::ostream& operator<<(std::ostream& out, const HandleHit& h) {
    return out << "handle " << h.code << (h.flagged ? " flagged" : "");
}
}  // namespace drafel
