// The spatial index of the route points: its queries answer what a scan answers, and
// a routing through it lays every connection exactly as a routing that takes all
// route points at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "geometry_test_support.h"
#include "items/geometry/GridRouter.h"
#include "items/geometry/RectGrid.h"

namespace geometry_test {
namespace {

using drafel::LineEndItems;
using drafel::PortPair;
using drafel::RoutePointList;
using drafel::RoutePointRect;
using tavo::Rect;

Rect randomRect(Random& random, std::int32_t span, std::int32_t size) {
    const std::int32_t x = random.below(span) - 100, y = random.below(span) - 100;
    return {x, y, x + random.below(size) - size / 8, y + random.below(size) - size / 8};
}

// Rectangles of every shape (wide ones, empty ones, turned-over ones) and areas
// inside, across and outside them.
TEST(RectGrid, AQueryFindsWhatAScanFinds) {
    Random random(7);
    std::vector<Rect> rects;
    for (int n = 0; n < 600; ++n) rects.push_back(randomRect(random, 4000, n % 50 == 0 ? 6000 : 300));
    rects.push_back({50, 50, 50, 50});
    const drafel::RectGrid grid(rects);
    std::vector<std::uint32_t> found;
    for (int q = 0; q < 300; ++q) {
        const Rect area = q == 0 ? Rect{-100000, -100000, 100000, 100000} : randomRect(random, 5000, 400);
        std::vector<std::uint32_t> scanned;
        for (std::uint32_t n = 0; n < rects.size(); ++n)
            if (drafel::closedBoxesMeet(rects[n], area)) scanned.push_back(n);
        grid.query(area, found);
        ASSERT_EQ(found, scanned) << "area " << ::testing::PrintToString(area);
    }
}

// The route points as a schema without an index gives them: all at once.
class ScannedRoutePoints final : public drafel::RoutingObstacles {
  public:
    explicit ScannedRoutePoints(const RoutePointList& list) : list_(list) {}
    void collectObstacleRects(std::vector<Rect>& out, std::int32_t beginItemId, std::int32_t endItemId,
                              std::int32_t margin) const override {
        list_.collectObstacleRects(out, beginItemId, endItemId, margin);
    }
    tavo::Size schemaExtent() const override { return list_.schemaExtent(); }

  private:
    const RoutePointList& list_;
};

TEST(RoutePointIndex, ObstaclesNearAnAreaAreTheScannedOnesInListOrderAlsoAfterAChange) {
    Random random(3);
    RoutePointList schema(jitteredRoutePoints(random, 300, 20), jitteredExtent(300, 20));
    const ScannedRoutePoints scanned(schema);
    ASSERT_TRUE(schema.indexesRoutePoints());
    ASSERT_FALSE(scanned.indexesRoutePoints());
    std::vector<Rect> indexed, filtered;
    for (int round = 0; round < 2; ++round) {
        for (int q = 0; q < 200; ++q) {
            const Rect area = randomRect(random, 4200, 500);
            const std::int32_t begin = random.below(302) - 1, end = random.below(302) - 1;
            const std::int32_t margin = random.below(12) - 2;
            schema.collectObstacleRectsMeeting(indexed, area, begin, end, margin);
            scanned.collectObstacleRectsMeeting(filtered, area, begin, end, margin);
            ASSERT_EQ(indexed, filtered) << "round " << round << ", query " << q;
        }
        // Moved far, so that an index kept from before would miss it.
        std::vector<RoutePointRect>& points = schema.points();
        points[150].rect = {3000, 2500, 3120, 2560};
        points[10].rect = {-400, -300, -280, -240};
    }
}

// A turned-over rectangle "shrunk" by a negative margin spans wider than it did: the
// index finds it wherever the grown obstacle meets the area, as the scan does.
TEST(RoutePointIndex, ATurnedOverPointUnderANegativeMarginIsFoundAsTheScanFindsIt) {
    RoutePointList schema({RoutePointRect{1, {200, 200, 100, 100}}}, tavo::Size{400, 400});
    const ScannedRoutePoints scanned(schema);
    std::vector<Rect> indexed, filtered;
    for (const Rect area : {Rect{95, 150, 96, 151}, Rect{204, 150, 205, 151}, Rect{150, 92, 151, 93}}) {
        schema.collectObstacleRectsMeeting(indexed, area, drafel::kNoItem, drafel::kNoItem, -8);
        scanned.collectObstacleRectsMeeting(filtered, area, drafel::kNoItem, drafel::kNoItem, -8);
        ASSERT_EQ(filtered.size(), 1u) << "the area meets the obstacle";
        EXPECT_EQ(indexed, filtered);
    }
}

// Jittered schemas of 100 and 1 000 route points, connections to near neighbours
// and across: the layout, the grid route and the crossing test are the same with
// the index and without it.
TEST(RoutePointIndex, EveryConnectionIsLaidOutAsWithoutTheIndex) {
    std::int32_t rerouted = 0;
    for (const std::int32_t count : {100, 1000}) {
        const std::int32_t columns = count == 100 ? 10 : 40;
        for (std::uint64_t seed = 1; seed <= (count == 100 ? 4u : 1u); ++seed) {
            Random random(seed * 31 + static_cast<std::uint64_t>(count));
            const std::vector<RoutePointRect> points = jitteredRoutePoints(random, count, columns);
            const RoutePointList schema(points, jitteredExtent(count, columns));
            const ScannedRoutePoints scanned(schema);
            for (std::int32_t c = 0; c < (count == 100 ? 100 : 40); ++c) {
                const std::int32_t a = random.below(count);
                std::int32_t b = random.below(count);
                const std::int32_t near[] = {1, -1, columns, -columns, columns + 1};
                if (random.below(10) < 7) b = std::clamp(a + near[random.below(5)], 0, count - 1);
                if (a == b) continue;
                const PortPair ports =
                    portsBetween(points[a].rect, 1 + random.below(4), points[b].rect, 1 + random.below(4));
                const LineEndItems ends{a + 1, b + 1};
                const auto route = drafel::rerouteLine(ports, schema);
                ASSERT_EQ(route, drafel::rerouteLine(ports, scanned)) << "seed " << seed << ", connection " << c;
                if (route) ++rerouted;
                const Points laid = drafel::layOutConnection(ports, ends, schema);
                ASSERT_EQ(laid, drafel::layOutConnection(ports, ends, scanned));
                ASSERT_EQ(drafel::lineCrossesItems(laid, ends, schema), drafel::lineCrossesItems(laid, ends, scanned));
                const Points straight = drafel::connectPortsOrthogonally(ports);
                ASSERT_EQ(drafel::lineCrossesItems(straight, ends, schema),
                          drafel::lineCrossesItems(straight, ends, scanned));
            }
        }
    }
    EXPECT_GT(rerouted, 300);
}

}  // namespace
}  // namespace geometry_test
