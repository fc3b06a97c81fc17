// A route the grid search lays never enters a route point other than its two ends,
// also where its last leg moves off the grid onto the approach point; checked on a
// small case and on a seeded sweep of jittered schemas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "geometry_test_support.h"
#include "items/geometry/GridRouter.h"

namespace geometry_test {
namespace {

using drafel::LineEndItems;
using drafel::PortPair;
using drafel::RoutePointList;
using drafel::RoutePointRect;
using tavo::Point;
using tavo::Rect;

// Sides: 1 left, 2 top, 3 right, 4 bottom.
Point portOn(const Rect& r, std::int32_t side) {
    switch (side) {
        case 1: return {r.left, r.center().y};
        case 2: return {r.center().x, r.top};
        case 3: return {r.right - 1, r.center().y};
        default: return {r.center().x, r.bottom - 1};
    }
}

// Whether the route runs inside a route point other than its ends.
bool entersAnotherRoutePoint(const std::vector<Point>& route, const LineEndItems& ends, const RoutePointList& schema) {
    for (const RoutePointRect& point : schema.points()) {
        if (point.itemId == ends.beginItemId || point.itemId == ends.endItemId) continue;
        if (schema.lineTouchesRect(route, point.rect, 0)) return true;
    }
    return false;
}

PortPair portsBetween(const Rect& a, std::int32_t aSide, const Rect& b, std::int32_t bSide) {
    const Point from = portOn(a, aSide), to = portOn(b, bSide);
    return {from, to, aSide, bSide, to - from, a, b};
}

TEST(RouteIntrusion, TheLastLegStaysOutOfARoutePointBesideTheApproach) {
    const Rect begin{2968, 2202, 3088, 2262}, end{2539, 1961, 2659, 2021};
    const RoutePointList schema({{1, begin}, {2, end}, {3, {2944, 2081, 3064, 2141}}, {4, {2898, 1976, 3018, 2036}}},
                                {3200, 2400});
    const PortPair ports = portsBetween(begin, 2, end, 4);
    ASSERT_EQ(ports.beginPort, (Point{3028, 2202}));
    ASSERT_EQ(ports.endPort, (Point{2599, 2020}));
    const auto route = drafel::rerouteLine(ports, schema);
    ASSERT_TRUE(route);
    EXPECT_FALSE(entersAnotherRoutePoint(*route, {1, 2}, schema)) << ::testing::PrintToString(*route);
    EXPECT_EQ(route->front(), ports.beginPort);
    EXPECT_EQ(route->back(), ports.endPort);
}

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

// Route points 120 × 60 in jittered rows, half as many connections as points, most
// to a near neighbour; every grid route is checked against the other route points.
TEST(RouteIntrusion, ASweepOfJitteredSchemasHasNoRouteInsideAnotherRoutePoint) {
    std::int32_t routed = 0, intrusions = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random random(seed);
        const std::int32_t count = 100, columns = 10;
        std::vector<RoutePointRect> points;
        for (std::int32_t n = 0; n < count; ++n) {
            const std::int32_t x = 40 + (n % columns) * 200 + random.below(40) - 20;
            const std::int32_t y = 40 + (n / columns) * 140 + random.below(30) - 15;
            points.push_back({n + 1, {x, y, x + 120, y + 60}});
        }
        const RoutePointList schema(points, {40 + columns * 200 + 200, 40 + (count / columns) * 140 + 200});
        for (std::int32_t c = 0; c < count / 2; ++c) {
            const std::int32_t a = random.below(count);
            std::int32_t b = random.below(count);
            const std::int32_t near[] = {1, -1, columns, -columns, columns + 1};
            if (random.below(10) < 7) b = std::clamp(a + near[random.below(5)], 0, count - 1);
            if (a == b) continue;
            const PortPair ports =
                portsBetween(points[a].rect, 1 + random.below(4), points[b].rect, 1 + random.below(4));
            const auto route = drafel::rerouteLine(ports, schema);
            if (!route) continue;
            ++routed;
            if (entersAnotherRoutePoint(*route, {a + 1, b + 1}, schema)) ++intrusions;
        }
    }
    EXPECT_GT(routed, 400);
    EXPECT_EQ(intrusions, 0);
}

}  // namespace
}  // namespace geometry_test
