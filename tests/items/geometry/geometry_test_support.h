// Printing of points and rectangles for the geometry tests, and the port points of
// an item's frame (left and top on the edge, right and bottom on the last column
// and row inside it), as the items place them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "items/LineRecords.h"
#include "items/geometry/PortShapes.h"
#include "items/geometry/RoutingObstacles.h"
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

// Sides: 1 left, 2 top, 3 right, 4 bottom.
inline tavo::Point portOn(const tavo::Rect& r, std::int32_t side) {
    switch (side) {
        case 1: return leftPort(r);
        case 2: return topPort(r);
        case 3: return rightPort(r);
        default: return bottomPort(r);
    }
}

inline drafel::PortPair portsBetween(const tavo::Rect& a, std::int32_t aSide, const tavo::Rect& b, std::int32_t bSide) {
    const tavo::Point from = portOn(a, aSide), to = portOn(b, bSide);
    return {from, to, aSide, bSide, to - from, a, b};
}

// A seeded sequence of numbers, the same on every machine.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::int32_t below(std::int32_t bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::int32_t>((state_ >> 33) % static_cast<std::uint64_t>(bound));
    }

  private:
    std::uint64_t state_;
};

// Route points 120 × 60 in jittered rows of `columns`, with ids from 1.
inline std::vector<drafel::RoutePointRect> jitteredRoutePoints(Random& random, std::int32_t count,
                                                               std::int32_t columns) {
    std::vector<drafel::RoutePointRect> points;
    for (std::int32_t n = 0; n < count; ++n) {
        const std::int32_t x = 40 + (n % columns) * 200 + random.below(40) - 20;
        const std::int32_t y = 40 + (n / columns) * 140 + random.below(30) - 15;
        points.push_back({n + 1, {x, y, x + 120, y + 60}});
    }
    return points;
}

// The extent of such route points with room around them.
inline tavo::Size jitteredExtent(std::int32_t count, std::int32_t columns) {
    return {40 + columns * 200 + 200, 40 + (count / columns) * 140 + 200};
}

}  // namespace geometry_test
