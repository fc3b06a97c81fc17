// The route points a routing in the control avoids, asked area by area through the
// item index: each area query answers the scanned route points that meet it, in list
// order, and every connection is laid out, routed and checked exactly as with the
// whole list, also after route points moved.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "RouteMapFixture.h"
#include "items/HostRoutingObstacles.h"
#include "items/geometry/GridRouter.h"
#include "items/geometry/RectGrid.h"
#include "../../../items/geometry/geometry_test_support.h"

namespace drafel::testing {
namespace {

// The points are kept by id and not by item pointer, so a test can move them and then ask the
// control for their present frames. The same seed replays the same connections, which lets two
// runs be compared answer by answer.
class RoutingObstaclesIndexTest : public RouteMapFixture {
  protected:
    // Route points 120 × 60 in jittered rows, as the routing benchmarks lay them out.
    void buildScene(geometry_test::Random& random, std::int32_t count, std::int32_t columns) {
        // The ids stand in row order, so the neighbours of position n are n ± 1 in its row and n ±
        // columns in the rows beside it; route() relies on this.
        for (const RoutePointRect& point : geometry_test::jitteredRoutePoints(random, count, columns))
            ids.push_back(addPoint(kActionPointKind, point.rect));
        // Items can be found by id once the schema is shown, so this comes after the last point is
        // added.
        show();
    }
    ISchemaItem* item(std::int32_t id) { return control->findItemById(id).get(); }
    tavo::Rect frameOf(std::int32_t id) {
        tavo::Rect frame{};
        item(id)->getRect(frame);
        return frame;
    }

    // What a routing among the route points answers, for connections chosen by the seed.
    struct Routed {
        std::vector<std::optional<std::vector<tavo::Point>>> routes;
        std::vector<std::vector<tavo::Point>> laid;
        std::vector<bool> crossing;
        friend bool operator==(const Routed&, const Routed&) = default;
    };
    // The obstacles object is made anew in each call, after the caller has switched the index on
    // or off.
    Routed route(std::uint64_t seed, std::int32_t columns) {
        geometry_test::Random random(seed);
        const HostRoutingObstacles schema(*control);
        Routed routed;
        const auto count = static_cast<std::int32_t>(ids.size());
        for (int c = 0; c < 60; ++c) {
            const std::int32_t a = random.below(count);
            std::int32_t b = random.below(count);
            const std::int32_t near[] = {1, -1, columns, -columns, columns + 1};
            // About seven connections in ten go to a neighbour. The clamp keeps b inside the list:
            // with 100 points in 10 columns, a = 95 and a step of 10 give 105, which becomes 99.
            if (random.below(10) < 7) b = std::clamp(a + near[random.below(5)], 0, count - 1);
            // Skipped before the ports are drawn, which happens alike in both runs of a seed, so
            // their later choices stay in step.
            if (a == b) continue;
            const PortPair ports = geometry_test::portsBetween(frameOf(ids[a]), 1 + random.below(4), frameOf(ids[b]),
                                                               1 + random.below(4));
            const LineEndItems ends{ids[a], ids[b]};
            routed.routes.push_back(rerouteLine(ports, schema));
            routed.laid.push_back(layOutConnection(ports, ends, schema));
            // The crossing check takes the plain orthogonal line between the ports, not the route
            // laid out above.
            routed.crossing.push_back(lineCrossesItems(connectPortsOrthogonally(ports), ends, schema));
        }
        return routed;
    }

    std::vector<std::int32_t> ids;
};

TEST_F(RoutingObstaclesIndexTest, AnAreaQueryAnswersTheScannedRoutePointsThatMeetIt) {
    geometry_test::Random random(17);
    buildScene(random, 300, 20);
    // Its left is 2500 and its right 2380, its top 900 and its bottom 860. The id is not added to
    // ids, so this point is never chosen as an end, and the scene must be shown again to include
    // it.
    addPoint(kActionPointKind, {2500, 900, 2380, 860});  // turned over
    show();
    ASSERT_TRUE(control->indexesRoutePoints());
    std::vector<tavo::Rect> indexed;
    for (int q = 0; q < 300; ++q) {
        const std::int32_t x = random.below(4400) - 200, y = random.below(3000) - 200;
        // Widths start at -60 and heights at -40, so some of the areas are turned over as well.
        const std::int32_t w = random.below(600) - 60, h = random.below(400) - 40;
        const tavo::Rect area{x, y, x + w, y + h};
        ISchemaItem* begin = random.below(3) == 0 ? nullptr : item(ids[random.below(300)]);
        ISchemaItem* end = random.below(3) == 0 ? nullptr : item(ids[random.below(300)]);
        const std::int32_t margin = random.below(14) - 3;
        // The same vector serves every query, so the call must replace what the last one left.
        control->collectObstacleRectsMeeting(indexed, area, begin, end, margin);
        std::vector<tavo::Rect> scanned;
        control->collectObstacleRects(scanned, begin, end, margin);
        // Erasing keeps the order of the rest, so the comparison checks the order of the answer
        // too.
        std::erase_if(scanned, [&](const tavo::Rect& r) { return !closedBoxesMeet(r, area); });
        ASSERT_EQ(indexed, scanned) << "query " << q;
    }
    control->itemIndex.setUsed(false);
    EXPECT_FALSE(control->indexesRoutePoints()) << "without the index a routing takes the whole list";
}

TEST_F(RoutingObstaclesIndexTest, EveryConnectionIsRoutedAsThroughTheWholeList) {
    for (const std::int32_t count : {100, 600}) {
        SCOPED_TRACE(count);
        const std::int32_t columns = count == 100 ? 10 : 30;
        // The second pass starts from nothing: the old items, index entries, ids and elements go
        // before a new schema is made for addPoint to fill.
        control->items.clear();
        control->itemIndex.invalidate();
        ids.clear();
        elements.clear();
        schema.reset();
        process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid());
        geometry_test::Random random(static_cast<std::uint64_t>(count) * 7);
        buildScene(random, count, columns);
        for (int round = 0; round < 2; ++round) {
            const Routed indexed = route(static_cast<std::uint64_t>(count + round), columns);
            control->itemIndex.setUsed(false);
            const Routed scanned = route(static_cast<std::uint64_t>(count + round), columns);
            // Switched on again before the points move, so that the second round asks an index
            // that had to follow the moves.
            control->itemIndex.setUsed(true);
            ASSERT_EQ(indexed, scanned) << "round " << round;
            const auto rerouted = std::count_if(scanned.routes.begin(), scanned.routes.end(),
                                                [](const auto& r) { return r.has_value(); });
            // Two runs that reroute nothing would also be equal, so more than 40 of the at most 60
            // connections must really have got a route.
            EXPECT_GT(rerouted, 40) << "the connections must be routed to compare";
            // Route points moved through their items, which tell the index.
            for (std::size_t n = 0; n < ids.size(); n += 9) {
                const tavo::Rect frame = frameOf(ids[n]);
                const std::int32_t dx = random.below(300) - 150, dy = random.below(200) - 100;
                item(ids[n])->setRect({frame.left + dx, frame.top + dy, frame.right + dx, frame.bottom + dy});
            }
        }
    }
}

}  // namespace
}  // namespace drafel::testing
