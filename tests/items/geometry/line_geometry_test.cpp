// Side codes, line ends, segment tests and polyline simplification, as tables of
// hand-computed cases.
#include "items/geometry/LineGeometry.h"

#include <gtest/gtest.h>

#include <optional>

#include "geometry_test_support.h"

namespace geometry_test {
namespace {

using drafel::directionSide;
using drafel::normaliseSide;
using drafel::sideDirection;
using tavo::Point;
using tavo::Rect;

TEST(SideCodes, DirectionOfEachSide) {
    const struct {
        std::int32_t side;
        Point direction;
        std::int32_t normalised;
    } cases[] = {
        {0, {0, 0}, 0},  {1, {-1, 0}, 1}, {2, {0, -1}, 2}, {3, {1, 0}, 3},  {4, {0, 1}, 4},
        {5, {0, 0}, 5},  {6, {-1, 0}, 1}, {7, {1, 0}, 3},  {8, {-1, 0}, 1}, {13, {1, 0}, 3},
        // Compared as unsigned: -1 is a large odd code, -2 a large even one.
        {-1, {1, 0}, 3}, {-2, {-1, 0}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sideDirection(c.side), c.direction) << "side " << c.side;
        EXPECT_EQ(normaliseSide(c.side), c.normalised) << "side " << c.side;
    }
}

TEST(SideCodes, SideOfADirection) {
    const struct {
        Point d;
        std::int32_t side;
    } cases[] = {{{-3, 0}, 1}, {{5, 0}, 3}, {{0, -7}, 2}, {{0, 2}, 4}, {{3, 4}, 0}, {{0, 0}, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(directionSide(c.d), c.side);
        EXPECT_EQ(directionSide(c.d.x, c.d.y), c.side);
    }
}

TEST(LineEnds, EndPointsNeedTwoPoints) {
    const Points one{{5, 5}};
    EXPECT_EQ(drafel::lineEndPoint(one, 0), std::nullopt);
    EXPECT_EQ(drafel::lineEndPoint(one, 1), std::nullopt);
    const Points three{{1, 2}, {1, 9}, {8, 9}};
    EXPECT_EQ(drafel::lineEndPoint(three, 0), Point(1, 2));
    EXPECT_EQ(drafel::lineEndPoint(three, 1), Point(8, 9));
    EXPECT_EQ(drafel::lineEndPoint(three, 2), std::nullopt);
}

TEST(LineEnds, ReferencePointPrefersTheItemThenTheEndThenTheCache) {
    const Points three{{1, 2}, {1, 9}, {8, 9}};
    const Point cached{70, 80};
    EXPECT_EQ(drafel::lineEndReference(Rect{0, 0, 100, 40}, three, 1, cached), Point(50, 20));
    EXPECT_EQ(drafel::lineEndReference(std::nullopt, three, 0, cached), Point(1, 2));
    EXPECT_EQ(drafel::lineEndReference(std::nullopt, Points{{5, 5}}, 1, cached), cached);
    EXPECT_EQ(drafel::lineEndReference(std::nullopt, three, 3, cached), std::nullopt);
}

TEST(LineEnds, HitTestOfTheEndSquares) {
    const Points shortLine{{0, 0}, {4, 0}};
    const struct {
        Point at;
        std::int32_t end;
    } cases[] = {
        {{2, 0}, 1},     // in both squares: the end wins
        {{-5, -5}, 0},   // the begin square's first corner
        {{5, 0}, 1},     // only in the end square
        {{9, 0}, 2},     // the end square is half-open
        {{-6, 0}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(drafel::hitTestLineEnd(shortLine, c.at, 5), c.end);
    EXPECT_EQ(drafel::hitTestLineEnd({}, {0, 0}, 5), drafel::kNoLineEnd);
}

TEST(SegmentTests, Overlap) {
    const struct {
        Point a1, a2, b1, b2;
        bool overlap;
    } cases[] = {
        {{0, 0}, {0, 10}, {0, 10}, {0, 20}, false},  // they only touch
        {{0, 0}, {0, 10}, {0, 5}, {0, 20}, true},
        {{0, 10}, {0, 0}, {0, 20}, {0, 5}, true},    // either direction
        {{0, 0}, {0, 10}, {1, 5}, {1, 20}, false},   // parallel, another x
        {{0, 7}, {30, 7}, {20, 7}, {50, 7}, true},
        {{0, 7}, {30, 7}, {20, 8}, {50, 8}, false},
        {{0, 0}, {0, 10}, {-5, 5}, {5, 5}, false},   // perpendicular
        {{0, 0}, {0, 0}, {0, 0}, {0, 20}, false},    // zero length
        {{0, 0}, {10, 10}, {0, 0}, {10, 10}, false}, // diagonal
    };
    for (const auto& c : cases)
        EXPECT_EQ(drafel::segmentsOverlap(c.a1, c.a2, c.b1, c.b2), c.overlap)
            << testing::PrintToString(c.a1) << testing::PrintToString(c.a2) << testing::PrintToString(c.b1)
            << testing::PrintToString(c.b2);
}

TEST(SegmentTests, Cross) {
    const struct {
        Point a1, a2, b1, b2;
        bool cross;
    } cases[] = {
        {{0, 5}, {10, 5}, {5, 0}, {5, 10}, true},
        {{0, 5}, {10, 5}, {5, 0}, {5, 5}, false},    // the vertical ends on the horizontal
        {{0, 5}, {5, 5}, {5, 0}, {5, 10}, false},    // the horizontal ends on the vertical
        {{0, 5}, {10, 5}, {20, 0}, {20, 10}, false}, // apart
        {{0, 5}, {10, 5}, {0, 6}, {10, 6}, false},   // both horizontal
        {{5, 0}, {5, 10}, {5, 2}, {5, 8}, false},    // both vertical
        {{0, 5}, {0, 5}, {5, 0}, {5, 10}, false},    // zero length
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drafel::segmentsCross(c.a1, c.a2, c.b1, c.b2), c.cross);
        EXPECT_EQ(drafel::segmentsCross(c.b1, c.b2, c.a1, c.a2), c.cross);
    }
}

TEST(SegmentTests, PolylineSelfIntersection) {
    EXPECT_TRUE(drafel::polylineSelfIntersects(Points{{0, 0}, {20, 0}, {20, 20}, {10, 20}, {10, -10}}));
    EXPECT_FALSE(drafel::polylineSelfIntersects(Points{{0, 0}, {20, 0}, {20, 20}, {0, 20}}));
    EXPECT_FALSE(drafel::polylineSelfIntersects(Points{{0, 0}, {20, 0}}));
}

TEST(SegmentTests, RunsAlongARectangleEdge) {
    const Rect r{10, 10, 50, 40};  // inner outline x 10..49, y 10..39
    const struct {
        Point p1, p2;
        bool along;
    } cases[] = {
        {{10, 10}, {49, 10}, true},   // exactly the top edge
        {{0, 10}, {30, 10}, true},    // partly on it
        {{0, 10}, {10, 10}, false},   // only the corner
        {{49, 0}, {49, 20}, true},    // the right edge lies on the last column
        {{50, 0}, {50, 30}, false},   // just outside it
        {{20, 39}, {30, 39}, true},   // bottom edge on the last row
        {{10, 30}, {10, 60}, true},   // left edge
        {{20, 20}, {30, 20}, false},  // inside, along no edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(drafel::segmentRunsAlongRectEdge(r, c.p1, c.p2), c.along)
            << testing::PrintToString(c.p1) << testing::PrintToString(c.p2);
}

TEST(SegmentTests, TouchesARectangle) {
    const Rect r{10, 10, 50, 40};
    const struct {
        Point p1, p2;
        bool touches;
    } cases[] = {
        {{30, 0}, {30, 20}, true},    // runs into it
        {{0, 10}, {10, 10}, false},   // ends on the corner
        {{50, 0}, {50, 30}, true},    // one unit beside the last column
        {{51, 0}, {51, 30}, false},
        // The thickened band is half-open: it reaches a row or column beyond the
        // right and bottom edges, but not one before the left and top edges.
        {{0, 40}, {30, 40}, true},
        {{0, 41}, {30, 41}, false},
        {{0, 9}, {30, 9}, false},
        {{9, 0}, {9, 30}, false},
        {{30, 40}, {30, 0}, true},    // drawn upwards
    };
    for (const auto& c : cases)
        EXPECT_EQ(drafel::segmentTouchesRect(r, c.p1, c.p2), c.touches)
            << testing::PrintToString(c.p1) << testing::PrintToString(c.p2);
}

TEST(SegmentTests, PolylineTouchesARectangleWithinItsPenWidth) {
    const Rect r{10, 10, 50, 40};  // points x 10..49, y 10..39
    const struct {
        Points line;
        std::int32_t tolerance;
        bool touches;
    } cases[] = {
        {{{49, 20}, {80, 20}}, 1, true},  // starts on the last column
        {{{50, 20}, {80, 20}}, 1, false},
        {{{50, 20}, {80, 20}}, 2, true},  // a pen 2 wide reaches one unit
        {{{51, 20}, {80, 20}}, 4, true},
        {{{52, 20}, {80, 20}}, 4, false},
        {{{0, 8}, {30, 8}}, 4, true},
        {{{0, 0}, {10, 10}}, 1, true},    // diagonal onto the corner
        {{{0, 0}, {9, 9}}, 1, false},
        {{{0, 20}, {20, 0}}, 1, true},    // passes through the corner point
        {{{0, 19}, {19, 0}}, 1, false},   // passes just outside it
        {{{30, 60}, {30, 50}, {70, 50}, {70, 25}, {45, 25}}, 1, true},  // only the last segment
        {{{30, 20}}, 1, false},           // one point has no segment
    };
    for (const auto& c : cases)
        EXPECT_EQ(drafel::polylineTouchesRect(c.line, r, c.tolerance), c.touches)
            << testing::PrintToString(c.line) << " tolerance " << c.tolerance;
    EXPECT_FALSE(drafel::polylineTouchesRect(Points{{0, 0}, {100, 100}}, Rect{20, 20, 20, 40}, 1));
}

TEST(Simplify, DropsPointsOnStraightRuns) {
    const struct {
        Points in;
        Points out;
        bool result;
    } cases[] = {
        {{}, {}, false},
        {{{1, 1}}, {{1, 1}}, false},
        {{{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}, false},
        {{{0, 0}, {0, 5}, {0, 10}, {10, 10}}, {{0, 0}, {0, 10}, {10, 10}}, true},
        // Every middle point is judged by its input neighbours.
        {{{0, 0}, {5, 0}, {10, 0}, {15, 0}}, {{0, 0}, {15, 0}}, true},
        {{{0, 0}, {0, 10}, {10, 10}, {10, 20}}, {{0, 0}, {0, 10}, {10, 10}, {10, 20}}, true},
    };
    for (const auto& c : cases) {
        Points out{{99, 99}};
        EXPECT_EQ(drafel::simplifyPolyline(c.in, out), c.result) << testing::PrintToString(c.in);
        EXPECT_EQ(out, c.out);
    }
}

TEST(VertexMarker, DiamondOfAFifthOfTwelveUnits) {
    const auto diamond = drafel::vertexMarkerPolygon({100, 50}, 24);
    EXPECT_EQ(diamond[0], Point(100, 46));
    EXPECT_EQ(diamond[1], Point(104, 50));
    EXPECT_EQ(diamond[2], Point(100, 54));
    EXPECT_EQ(diamond[3], Point(96, 50));
    EXPECT_EQ(drafel::vertexMarkerPolygon({0, 0}, 14)[1], Point(2, 0));  // 14 / 5 truncates
}

}  // namespace
}  // namespace geometry_test
