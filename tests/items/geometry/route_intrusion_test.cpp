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

// Whether the route runs inside a route point other than its ends.
bool entersAnotherRoutePoint(const std::vector<Point>& route, const LineEndItems& ends, const RoutePointList& schema) {
    for (const RoutePointRect& point : schema.points()) {
        if (point.itemId == ends.beginItemId || point.itemId == ends.endItemId) continue;
        if (schema.lineTouchesRect(route, point.rect, 0)) return true;
    }
    return false;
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

// Route points 120 × 60 in jittered rows, half as many connections as points, most
// to a near neighbour; every grid route is checked against the other route points.
TEST(RouteIntrusion, ASweepOfJitteredSchemasHasNoRouteInsideAnotherRoutePoint) {
    std::int32_t routed = 0, intrusions = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random random(seed);
        const std::int32_t count = 100, columns = 10;
        const std::vector<RoutePointRect> points = jitteredRoutePoints(random, count, columns);
        const RoutePointList schema(points, jitteredExtent(count, columns));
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
