// Repair of a line's points after its items moved: translation, moved end
// segments, the relayout from scratch, a hand-made shape kept where it would touch
// a route point, and the stubs of lines with a free end.
#include "items/geometry/LineRepair.h"

#include <gtest/gtest.h>

#include "geometry_test_support.h"

namespace geometry_test {
namespace {

using drafel::ConnectionRelay;
using drafel::LineMarker;
using drafel::LineShape;
using drafel::RelayOutcome;
using drafel::RoutePointList;
using tavo::Point;
using tavo::Rect;

constexpr std::int32_t kA = 1, kB = 2, kC = 3;
const Rect kItemA{0, 0, 40, 40};        // right port (39, 20)
const Rect kItemB{200, 100, 240, 140};  // left port (200, 120)

Rect moved(const Rect& r, Point by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

// A hand-shaped line from A's right port to B's left port whose middle segment the
// user has placed at x = 100.
class HandShapedLine : public testing::Test {
  protected:
    LineShape line{{{39, 20}, {100, 20}, {100, 120}, {200, 120}}, {{{100, 20}, {100, 120}, 1}}};
    RoutePointList schema{{{kA, kItemA}, {kB, kItemB}}, {400, 300}};

    // The relayout after A and B moved by the given vectors.
    RelayOutcome relay(Point beginBy, Point endBy) {
        const Rect a = moved(kItemA, beginBy), b = moved(kItemB, endBy);
        schema.points()[0].rect = a;
        schema.points()[1].rect = b;
        ConnectionRelay r;
        r.ports = {rightPort(a), leftPort(b), 3, 1, leftPort(b) - rightPort(a), a, b};
        r.items = {kA, kB};
        r.endsChanged = changed;
        return drafel::relayConnection(line, r, schema);
    }
    bool changed = false;
};

TEST_F(HandShapedLine, BothItemsMovedByOneVectorTranslateItWithItsMarkers) {
    EXPECT_EQ(relay({30, 10}, {30, 10}), RelayOutcome::Translated);
    EXPECT_EQ(line.points, (Points{{69, 30}, {130, 30}, {130, 130}, {230, 130}}));
    EXPECT_EQ(line.markers, (std::vector<LineMarker>{{{130, 30}, {130, 130}, 1}}));
}

TEST_F(HandShapedLine, EndItemMovedSidewaysMovesTheLastSegment) {
    EXPECT_EQ(relay({0, 0}, {0, 10}), RelayOutcome::Adjusted);
    EXPECT_EQ(line.points, (Points{{39, 20}, {100, 20}, {100, 130}, {200, 130}}));
    EXPECT_EQ(line.markers, (std::vector<LineMarker>{{{100, 20}, {100, 130}, 1}}));
}

TEST_F(HandShapedLine, EndItemMovedAlongTheLastSegmentStretchesIt) {
    EXPECT_EQ(relay({0, 0}, {15, 0}), RelayOutcome::Adjusted);
    EXPECT_EQ(line.points, (Points{{39, 20}, {100, 20}, {100, 120}, {215, 120}}));
    EXPECT_EQ(line.markers, (std::vector<LineMarker>{{{100, 20}, {100, 120}, 1}}));
}

TEST_F(HandShapedLine, BeginItemMovedSidewaysMovesTheFirstSegment) {
    EXPECT_EQ(relay({0, -5}, {0, 0}), RelayOutcome::Adjusted);
    EXPECT_EQ(line.points, (Points{{39, 15}, {100, 15}, {100, 120}, {200, 120}}));
    EXPECT_EQ(line.markers, (std::vector<LineMarker>{{{100, 15}, {100, 120}, 1}}));
}

TEST_F(HandShapedLine, ASegmentThatWouldTurnRoundLaysItFromScratch) {
    // B up by 110: the segment before the last would point downwards.
    EXPECT_EQ(relay({0, 0}, {0, -110}), RelayOutcome::LaidOut);
    EXPECT_EQ(line.points, (Points{{39, 20}, {119, 20}, {119, 10}, {200, 10}}));
    EXPECT_TRUE(line.markers.empty());
}

TEST_F(HandShapedLine, ItemsMovedByDifferentVectorsLayItFromScratch) {
    EXPECT_EQ(relay({0, 10}, {20, 0}), RelayOutcome::LaidOut);
    EXPECT_TRUE(line.markers.empty());
    EXPECT_EQ(line.points.front(), Point(39, 30));
    EXPECT_EQ(line.points.back(), Point(220, 120));
}

TEST_F(HandShapedLine, KeptWhereTheAdjustmentWouldTouchARoutePoint) {
    // C lies just below the last segment: moved 10 down, it would run within 5 of C.
    schema.points().push_back({kC, {140, 131, 160, 150}});
    const LineShape before = line;
    EXPECT_EQ(relay({0, 0}, {0, 10}), RelayOutcome::PreviousKept);
    EXPECT_EQ(line, before);
    EXPECT_FALSE(drafel::relayRecordsEndItem(RelayOutcome::PreviousKept));
}

TEST_F(HandShapedLine, UnmovedItStaysUnlessItNowTouchesARoutePoint) {
    const LineShape before = line;
    EXPECT_EQ(relay({0, 0}, {0, 0}), RelayOutcome::Kept);
    EXPECT_EQ(line, before);

    schema.points().push_back({kC, {90, 60, 110, 80}});  // on the middle segment
    EXPECT_EQ(relay({0, 0}, {0, 0}), RelayOutcome::LaidOut);
    EXPECT_TRUE(line.markers.empty());
}

TEST_F(HandShapedLine, OtherEndsDiscardTheHandMadeShape) {
    changed = true;
    EXPECT_EQ(relay({0, 0}, {0, 0}), RelayOutcome::LaidOut);
    EXPECT_TRUE(line.markers.empty());
    EXPECT_EQ(line.points, (Points{{39, 20}, {119, 20}, {119, 120}, {200, 120}}));
}

TEST_F(HandShapedLine, TwoPointLineWithOneMovedPortIsLeftAsItIs) {
    line = {{{39, 20}, {200, 20}}, {{{39, 20}, {200, 20}, 0}}};
    const LineShape before = line;
    EXPECT_EQ(relay({0, 0}, {0, 10}), RelayOutcome::TwoPointsKept);
    EXPECT_EQ(line, before);
    line.points.resize(1);
    EXPECT_EQ(relay({0, 0}, {0, 10}), RelayOutcome::Refused);
}

TEST(AdjustEndSegments, FlipsAndDiagonals) {
    const LineShape line{{{39, 20}, {100, 20}, {100, 120}, {200, 120}}, {}};
    const struct {
        Point beginPort, endPort;
        bool flipped;
        Points points;
    } cases[] = {
        {{39, 20}, {200, 120}, false, {{39, 20}, {100, 20}, {100, 120}, {200, 120}}},    // nothing moved
        {{49, 20}, {200, 120}, false, {{49, 20}, {100, 20}, {100, 120}, {200, 120}}},
        {{109, 20}, {200, 120}, true, {{109, 20}, {100, 20}, {100, 120}, {200, 120}}},   // past the corner
        {{100, 20}, {200, 120}, true, {{100, 20}, {100, 20}, {100, 120}, {200, 120}}},   // zero length
        {{39, 20}, {200, -10}, true, {{39, 20}, {100, 20}, {100, -10}, {200, -10}}},
        {{39, 25}, {200, 130}, false, {{39, 25}, {100, 25}, {100, 120}, {200, 120}}},    // both: the begin only
    };
    for (const auto& c : cases) {
        LineShape l = line;
        EXPECT_EQ(drafel::adjustEndSegments(l, line.points.front(), c.beginPort, line.points.back(), c.endPort),
                  c.flipped)
            << testing::PrintToString(c.beginPort) << testing::PrintToString(c.endPort);
        EXPECT_EQ(l.points, c.points);
    }
    LineShape diagonal{{{0, 0}, {50, 0}, {80, 30}}, {}};
    EXPECT_FALSE(drafel::adjustEndSegments(diagonal, {0, 0}, {0, 0}, {80, 30}, {90, 40}));
    EXPECT_EQ(diagonal.points, (Points{{0, 0}, {50, 0}, {80, 30}}));
}

TEST(FreeEnd, RemovingTheEndItemLeavesAThirtyUnitStub) {
    EXPECT_EQ(drafel::portStub({39, 20}, 3, true), (Points{{39, 20}, {69, 20}}));
    EXPECT_EQ(drafel::portStub({39, 20}, 3, false), (Points{{69, 20}, {39, 20}}));
    EXPECT_EQ(drafel::portStub({20, 39}, 4, true), (Points{{20, 39}, {20, 69}}));
    EXPECT_EQ(drafel::portStub({0, 20}, 8, true), (Points{{0, 20}, {-30, 20}}));
}

TEST(FreeEnd, SideFacingThePort) {
    EXPECT_EQ(drafel::sideFacing({100, 50}, {0, 40}), 3);
    EXPECT_EQ(drafel::sideFacing({100, 50}, {90, -50}), 4);
    EXPECT_EQ(drafel::sideFacing({100, 50}, {200, 60}), 1);
    EXPECT_EQ(drafel::sideFacing({100, 50}, {90, 40}), 4);  // a tie goes vertical
}

TEST(FreeEnd, ShapeTowardsTheFreePoint) {
    // The free end faces left towards the port: a Z through the middle.
    EXPECT_EQ(drafel::connectToFreeEnd({39, 20}, 3, {139, 80}, true),
              (Points{{39, 20}, {88, 20}, {88, 80}, {139, 80}}));
    EXPECT_EQ(drafel::connectToFreeEnd({139, 80}, 1, {39, 20}, false),
              (Points{{39, 20}, {88, 20}, {88, 80}, {139, 80}}));
}

}  // namespace
}  // namespace geometry_test
