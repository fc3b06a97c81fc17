// Printing of points and rectangles for the geometry tests, and the port points of
// an item's frame (left and top on the edge, right and bottom on the last column
// and row inside it), as the items place them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "items/LineRecords.h"
#include "tavo/geometry.h"

namespace tavo {
inline void PrintTo(const Point& p, std::ostream* out) { *out << '(' << p.x << ", " << p.y << ')'; }
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}
}  // namespace tavo

namespace schemamodel {
inline void PrintTo(const LineMarker& m, std::ostream* out) {
    *out << '{';
    tavo::PrintTo(m.first, out);
    *out << ", ";
    tavo::PrintTo(m.second, out);
    *out << ", " << m.segmentIndex << '}';
}
}  // namespace schemamodel

namespace geometry_test {

using Points = std::vector<tavo::Point>;

inline tavo::Point leftPort(const tavo::Rect& r) { return {r.left, r.center().y}; }
inline tavo::Point topPort(const tavo::Rect& r) { return {r.center().x, r.top}; }
inline tavo::Point rightPort(const tavo::Rect& r) { return {r.right - 1, r.center().y}; }
inline tavo::Point bottomPort(const tavo::Rect& r) { return {r.center().x, r.bottom - 1}; }

}  // namespace geometry_test
