// The grid search and the connection layout around route points, with routes
// worked out by hand cell by cell, and the cases that fall back to the
// port-to-port shape.
#include "items/geometry/GridRouter.h"

#include <gtest/gtest.h>

#include "geometry_test_support.h"
#include "items/geometry/LineGeometry.h"

namespace geometry_test {
namespace {

using drafel::LineEndItems;
using drafel::PortPair;
using drafel::RoutePointList;
using tavo::Point;
using tavo::Rect;

const Rect kOpenArea{0, 0, 200, 200};

TEST(GridPath, StraightRunGetsAJogOntoTheGoal) {
    // From (10, 10) the cell (31, 10) is the first within 7 of the goal; the straight
    // path simplifies to two points, and aligning its start keeps it orthogonal.
    EXPECT_EQ(drafel::findGridPath({10, 10}, {36, 12}, 7, kOpenArea, {}), (Points{{10, 10}, {10, 12}, {36, 12}}));
}

TEST(GridPath, FewestTurnsAmongTheShortest) {
    // Every monotone staircase is as short; the survivor has one turn.
    EXPECT_EQ(drafel::findGridPath({10, 10}, {52, 52}, 7, kOpenArea, {}), (Points{{10, 10}, {52, 10}, {52, 52}}));
}

TEST(GridPath, AroundAnObstacleTheUpperWayComesFirst) {
    // The obstacle blocks grid columns x 45..66 and rows y 36..64; the ways above and
    // below are equally short and equally bent, and "up" is tried first.
    const std::vector<Rect> obstacles{{40, 30, 70, 70}};
    EXPECT_EQ(drafel::findGridPath({10, 50}, {94, 50}, 7, kOpenArea, obstacles),
              (Points{{10, 50}, {10, 29}, {94, 29}, {94, 50}}));
}

// The same searches in areas small enough for a plain table of cell tiles and so
// large that the tiles are hashed; the longer ones cross many tiles.
TEST(GridPath, SameRoutesWhateverTheSizeOfTheArea) {
    const struct {
        Point start, goal;
        std::vector<Rect> obstacles;
        Points route;
    } cases[] = {
        {{10, 50}, {94, 50}, {{40, 30, 70, 70}}, {{10, 50}, {10, 29}, {94, 29}, {94, 50}}},
        {{10, 10}, {290, 290}, {}, {{10, 10}, {290, 10}, {290, 290}}},
        {{10, 10}, {710, 710}, {}, {{10, 10}, {710, 10}, {710, 710}}},
        // A wall over several tiles, from above the area down to y 600: round its foot.
        {{10, 10}, {710, 10}, {{100, -50, 200, 600}}, {{10, 10}, {10, 605}, {710, 605}, {710, 10}}},
    };
    for (const Rect area : {Rect{0, 0, 800, 800}, Rect{0, 0, 1000000, 1000000}})
        for (const auto& c : cases)
            EXPECT_EQ(drafel::findGridPath(c.start, c.goal, 7, area, c.obstacles), c.route)
                << testing::PrintToString(area) << " to " << testing::PrintToString(c.goal);
}

TEST(GridPath, GoalCellMayLieInAnObstacleOrOutsideTheArea) {
    const Points expected{{10, 10}, {10, 12}, {36, 12}};
    EXPECT_EQ(drafel::findGridPath({10, 10}, {36, 12}, 7, kOpenArea, {{28, 0, 60, 30}}), expected);
    EXPECT_EQ(drafel::findGridPath({10, 10}, {36, 12}, 7, {0, 0, 30, 100}, {}), expected);
}

TEST(GridPath, StartMayLieOutsideTheAreaButNoCellBeforeTheOrigin) {
    // From (-4, 10) the only way is the step right onto (3, 10).
    EXPECT_EQ(drafel::findGridPath({-4, 10}, {38, 10}, 7, kOpenArea, {}), (Points{{-4, 10}, {-4, 10}, {38, 10}}));
    // Below the start lies an obstacle; the way round it by (3, -4) lies above the
    // origin and is never entered.
    EXPECT_EQ(drafel::findGridPath({10, -4}, {10, 60}, 7, kOpenArea, {{7, 3, 100, 30}}), std::nullopt);
    EXPECT_NE(drafel::findGridPath({10, -4}, {10, 60}, 7, {-100, -100, 200, 200}, {{7, 3, 100, 30}}), std::nullopt);
}

TEST(GridPath, Fails) {
    // A neighbour of the start already reaches the goal: a path of two points.
    EXPECT_EQ(drafel::findGridPath({10, 10}, {20, 10}, 7, kOpenArea, {}), std::nullopt);
    // Walled in.
    EXPECT_EQ(drafel::findGridPath({50, 50}, {150, 50}, 7, kOpenArea,
                                   {{0, 0, 200, 40}, {0, 60, 200, 200}, {0, 0, 40, 200}, {60, 0, 200, 200}}),
              std::nullopt);
    // No area at all.
    EXPECT_EQ(drafel::findGridPath({50, 50}, {150, 50}, 7, {0, 0, 0, 0}, {}), std::nullopt);
}

TEST(AlignPathStart, MovesTheFirstLeg) {
    Points vertical{{87, 50}, {87, 29}, {10, 29}};
    drafel::alignPathStart(vertical, {87, 50}, {94, 52});
    EXPECT_EQ(vertical, (Points{{94, 52}, {94, 29}, {10, 29}}));

    Points horizontal{{31, 10}, {10, 10}};
    drafel::alignPathStart(horizontal, {31, 10}, {36, 12});
    EXPECT_EQ(horizontal, (Points{{36, 12}, {10, 12}, {10, 10}}));
}

// The scene of the connection cases: A's right port faces B's left port across C.
const Rect kItemA{20, 40, 60, 60};    // right port (59, 50)
const Rect kItemB{200, 40, 240, 60};  // left port (200, 50)
const Rect kItemC{100, 20, 140, 80};
constexpr std::int32_t kA = 1, kB = 2, kC = 3, kD = 4;
const tavo::Size kExtent{300, 200};

PortPair facingPorts(const Rect& begin = kItemA, const Rect& end = kItemB) {
    const Point b = rightPort(begin), e = leftPort(end);
    return {b, e, 3, 1, e - b, begin, end};
}

RoutePointList scene(std::vector<drafel::RoutePointRect> points, tavo::Size extent = kExtent) {
    return RoutePointList(std::move(points), extent);
}

TEST(RoutingScene, AreaAndObstaclesOfTheSearch) {
    EXPECT_EQ(drafel::routingArea({300, 203}), (Rect{0, 0, 375, 253}));  // 5/4, truncated
    const auto schema = scene({{kA, kItemA}, {kB, kItemB}, {kC, kItemC}});
    // Every route point, end items included, grown by step / 2 + 1.
    EXPECT_EQ(drafel::routingObstacleRects(schema, 7),
              (std::vector<Rect>{{16, 36, 64, 64}, {196, 36, 244, 64}, {96, 16, 144, 84}}));
    EXPECT_EQ(drafel::routingObstacleRects(schema, 4).front(), (Rect{17, 37, 63, 63}));
    // The touch tests' list: the line's own items shrunk by 1, the others grown.
    std::vector<Rect> rects;
    schema.collectObstacleRects(rects, kA, kB, 5);
    EXPECT_EQ(rects, (std::vector<Rect>{{21, 41, 59, 59}, {201, 41, 239, 59}, {95, 15, 145, 85}}));
}

TEST(GridApproach, OffsetShrinksWhenAnApproachPointFallsIntoTheOtherItem) {
    const struct {
        Rect end;
        std::int32_t offset, step;
        Point start, goal;
    } cases[] = {
        {kItemB, 15, 7, {74, 50}, {185, 50}},
        {{80, 40, 120, 60}, 7, 4, {66, 50}, {73, 50}},  // (65, 50) lies in A grown by 15 across
        {{62, 40, 102, 60}, 1, 4, {60, 50}, {61, 50}},
        {{60, 40, 100, 60}, 0, 4, {59, 50}, {60, 50}},  // touching items: from port to port
    };
    for (const auto& c : cases) {
        const auto a = drafel::chooseGridApproach(facingPorts(kItemA, c.end));
        EXPECT_EQ(a.offset, c.offset) << testing::PrintToString(c.end);
        EXPECT_EQ(a.step, c.step);
        EXPECT_EQ(a.start, c.start);
        EXPECT_EQ(a.goal, c.goal);
    }
}

TEST(LayOutConnection, FreeWayKeepsThePortToPortShape) {
    const auto schema = scene({{kA, kItemA}, {kB, kItemB}});
    EXPECT_EQ(drafel::layOutConnection(facingPorts(), {kA, kB}, schema),
              (Points{{59, 50}, {129, 50}, {129, 50}, {200, 50}}));
}

TEST(LayOutConnection, AroundOneRoutePoint) {
    // Start (74, 50), goal (185, 50), step 7: C grown by 4 blocks the grid for
    // x 102..137 and y 22..78, so the route climbs to y 15 before its goal cell
    // (179, 50), which is then moved onto the goal.
    const auto schema = scene({{kA, kItemA}, {kB, kItemB}, {kC, kItemC}});
    EXPECT_EQ(drafel::layOutConnection(facingPorts(), {kA, kB}, schema),
              (Points{{59, 50}, {74, 50}, {74, 15}, {185, 15}, {185, 50}, {200, 50}}));
}

TEST(LayOutConnection, AroundSeveralRoutePoints) {
    // D sits on top of C and walls off every way above it inside the area.
    const auto schema = scene({{kA, kItemA}, {kB, kItemB}, {kC, kItemC}, {kD, {90, 0, 150, 30}}});
    EXPECT_EQ(drafel::layOutConnection(facingPorts(), {kA, kB}, schema),
              (Points{{59, 50}, {74, 50}, {74, 85}, {185, 85}, {185, 50}, {200, 50}}));
}

TEST(LayOutConnection, SelfCrossingShapeIsRouted) {
    // A's bottom port to the left port of an item down and to the right: the shape
    // loops round A's left and crosses its own stub; the grid route is an L.
    const Rect begin{0, 0, 100, 40}, end{80, 30, 180, 70};
    const PortPair ports{{50, 39}, {80, 50}, 4, 1, {30, 11}, begin, end};
    const auto shape = drafel::connectPortsOrthogonally(ports);
    ASSERT_TRUE(drafel::polylineSelfIntersects(shape));
    const auto schema = scene({{kA, begin}, {kB, end}});
    EXPECT_EQ(drafel::layOutConnection(ports, {kA, kB}, schema), (Points{{50, 39}, {50, 50}, {80, 50}}));
}

TEST(LayOutConnection, FallsBackToTheShapeWhenTheSearchFails) {
    const Points shape{{59, 50}, {129, 50}, {129, 50}, {200, 50}};
    // An area that holds no grid cell.
    EXPECT_EQ(drafel::layOutConnection(facingPorts(), {kA, kB}, scene({{kA, kItemA}, {kB, kItemB}, {kC, kItemC}}, {10, 10})),
              shape);
    // B so close that the approach point 7 out already lies within a step of the goal.
    const Rect nearB{80, 40, 120, 60};
    const auto schema = scene({{kA, kItemA}, {kB, nearB}, {kC, {68, 45, 72, 55}}});
    EXPECT_EQ(drafel::rerouteLine(facingPorts(kItemA, nearB), schema), std::nullopt);
    EXPECT_EQ(drafel::layOutConnection(facingPorts(kItemA, nearB), {kA, kB}, schema),
              drafel::connectPortsOrthogonally(facingPorts(kItemA, nearB)));
}

TEST(LayOutConnection, RoutedLinesKeepNoThreeCollinearPoints) {
    const auto schema = scene({{kA, kItemA}, {kB, kItemB}, {kC, kItemC}, {kD, {160, 0, 180, 48}}});
    const auto route = drafel::rerouteLine(facingPorts(), schema);
    ASSERT_TRUE(route);
    for (std::size_t i = 1; i + 1 < route->size(); ++i) {
        const Point &a = (*route)[i - 1], &b = (*route)[i], &c = (*route)[i + 1];
        EXPECT_FALSE((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y)) << testing::PrintToString(*route);
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << testing::PrintToString(*route);
    }
    EXPECT_EQ(route->front(), Point(59, 50));
    EXPECT_EQ(route->back(), Point(200, 50));
}

TEST(LineCrossesItems, OtherRoutePointsCountWithAMarginOfFive) {
    const auto schema = scene({{kA, kItemA}, {kB, kItemB}, {kC, kItemC}});  // C grown: 95..144, 15..84
    const LineEndItems ends{kA, kB};
    EXPECT_TRUE(drafel::lineCrossesItems({{59, 50}, {129, 50}, {129, 50}, {200, 50}}, ends, schema));
    EXPECT_TRUE(drafel::lineCrossesItems({{59, 50}, {70, 50}, {70, 15}, {190, 15}, {190, 50}, {200, 50}}, ends, schema));
    EXPECT_FALSE(drafel::lineCrossesItems({{59, 50}, {70, 50}, {70, 14}, {190, 14}, {190, 50}, {200, 50}}, ends, schema));
    // The end items themselves count shrunk by 1: leaving a port does not touch.
    EXPECT_FALSE(drafel::lineCrossesItems({{59, 50}, {59, 100}, {200, 100}, {200, 50}}, ends, schema));
    EXPECT_TRUE(drafel::lineCrossesItems({{59, 50}, {40, 50}, {40, 100}}, ends, schema));
}

TEST(LineCrossesItems, EndSegmentsAlongTheirItemsEdges) {
    EXPECT_TRUE(drafel::endSegmentsRunAlongItems({{30, 40}, {50, 40}, {50, 0}}, kItemA, std::nullopt));
    EXPECT_FALSE(drafel::endSegmentsRunAlongItems({{30, 40}, {50, 40}, {50, 0}}, std::nullopt, kItemA));
    EXPECT_TRUE(drafel::endSegmentsRunAlongItems({{100, 0}, {100, 59}, {230, 59}}, std::nullopt, kItemB));
    EXPECT_FALSE(drafel::endSegmentsRunAlongItems({{59, 50}, {200, 50}}, kItemA, kItemB));
}

}  // namespace
}  // namespace geometry_test
