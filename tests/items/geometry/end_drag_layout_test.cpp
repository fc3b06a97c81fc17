// The shape of a line whose end is dragged: when it straightens, when its hand-made
// shape survives, and the side and mark of a free end that stays.
#include "items/geometry/EndDragLayout.h"

#include <gtest/gtest.h>

#include "geometry_test_support.h"
#include "items/geometry/LineGeometry.h"

namespace geometry_test {
namespace {

using drafel::DragLineEnd;
using drafel::EndDragEnds;
using drafel::EndDragStep;
using tavo::Point;
using tavo::Rect;

// A free end with a side gets a 5 x 5 square on the side away from the line. Across the line the
// square starts 5 / 2 = 2 before the point: for y = 100 that is 98 to 103.
TEST(EndDragLayout, AFreeEndThatStaysLeavesByItsFirstSegmentsSide) {
    const Points bent{{100, 100}, {200, 100}, {200, 200}};
    const DragLineEnd begin = drafel::freeFixedLineEnd(bent, true, {100, 100}, 5);
    EXPECT_EQ(begin.side, drafel::kSideRight);
    EXPECT_EQ(begin.rect, (Rect{95, 98, 100, 103})) << "5 x 5 behind the point, as an item with that port";
    // The first segment taken backwards is (100, 100) - (200, 100) = (-100, 0), which points left;
    // the last segment is vertical and would give another side. The square therefore lies to the
    // right, from 200 to 205.
    const DragLineEnd end = drafel::freeFixedLineEnd(bent, false, {200, 200}, 5);
    EXPECT_EQ(end.side, drafel::kSideLeft) << "p0 - p1, not the last segment";
    EXPECT_EQ(end.rect, (Rect{200, 198, 205, 203}));
    const DragLineEnd slanted = drafel::freeFixedLineEnd({{0, 0}, {10, 10}}, true, {0, 0}, 5);
    EXPECT_EQ(slanted.side, drafel::kSideNone);
    EXPECT_EQ(slanted.rect, (Rect{-2, -2, 3, 3})) << "no side: the square stays around the point";
}

// The argument is the dragged point minus the fixed one, with y growing downwards. For (30, 10)
// the horizontal part is larger and the end lies to the right, so it faces left.
TEST(EndDragLayout, ADraggedEndFacesBackTowardsTheFixedEnd) {
    EXPECT_EQ(drafel::draggedEndSide({30, 10}), drafel::kSideLeft);
    EXPECT_EQ(drafel::draggedEndSide({-30, 10}), drafel::kSideRight);
    EXPECT_EQ(drafel::draggedEndSide({10, 10}), drafel::kSideTop) << "a tie counts as vertical";
    EXPECT_EQ(drafel::draggedEndSide({0, 0}), drafel::kSideTop);
    EXPECT_EQ(drafel::draggedEndSide({10, -10}), drafel::kSideBottom);
}

// The end end dragged to `to`; the begin stays at (100, 100), free or on an item's
// port on `fixedSide`.
struct StraighteningCase {
    const char* what;
    Point to;
    // When false, fixedSide puts no limit on the line: the first case has a right side and still
    // goes vertical.
    bool fixedAttached;
    std::int32_t fixedSide;
    EndDragStep step;
    Points points;  // checked when straightened
};

// An offset of 3 or 4 across the line is straightened away and one of 6 is not. Straightening
// moves the dragged end, not the fixed one: (160, 104) becomes (160, 100).
TEST(EndDragLayout, ADraggedEndStraightensWhereTheFixedEndAllowsIt) {
    const Points twoPoints{{100, 100}, {200, 200}};
    const StraighteningCase cases[] = {
        {"a tie goes vertical", {103, 103}, false, drafel::kSideRight, EndDragStep::Straightened,
         {{100, 100}, {100, 103}}},
        {"nearer the row goes horizontal", {160, 104}, false, drafel::kSideNone, EndDragStep::Straightened,
         {{100, 100}, {160, 100}}},
        {"6 off is too far", {160, 106}, false, drafel::kSideNone, EndDragStep::LaidAfresh, {}},
        {"a right port allows horizontal", {160, 104}, true, drafel::kSideRight, EndDragStep::Straightened,
         {{100, 100}, {160, 100}}},
        {"an extra port counts by its side", {160, 104}, true, 7, EndDragStep::Straightened, {{100, 100}, {160, 100}}},
        {"a top port forbids horizontal", {160, 104}, true, drafel::kSideTop, EndDragStep::LaidAfresh, {}},
        {"a left port forbids vertical, also on a tie", {103, 103}, true, drafel::kSideLeft, EndDragStep::LaidAfresh,
         {}},
        {"a bottom port allows vertical", {104, 160}, true, drafel::kSideBottom, EndDragStep::Straightened,
         {{100, 100}, {100, 160}}},
        {"a side without direction allows vertical only", {104, 160}, true, drafel::kSideTowards,
         EndDragStep::Straightened, {{100, 100}, {100, 160}}},
        {"and not horizontal", {160, 104}, true, drafel::kSideTowards, EndDragStep::LaidAfresh, {}},
    };
    for (const StraighteningCase& c : cases) {
        EndDragEnds ends;
        ends.begin = {{100, 100}, c.fixedSide, {60, 80, 101, 121}};
        // For (160, 104) the difference (60, 4) gives the left side, and the square runs from
        // (157, 101) to (163, 107).
        ends.end = {c.to, drafel::draggedEndSide(c.to - Point{100, 100}),
                    {c.to.x - 3, c.to.y - 3, c.to.x + 3, c.to.y + 3}};
        ends.fixedAttached = c.fixedAttached;
        const auto laid = drafel::layOutDraggedLineEnd({twoPoints, {}}, ends, true);
        EXPECT_EQ(laid.step, c.step) << c.what;
        if (c.step == EndDragStep::Straightened) {
            EXPECT_EQ(laid.shape.points, c.points) << c.what;
        }
    }
}

// The end is just 2 off the row and the fixed side is right, which would allow a horizontal line;
// being on a port is what prevents it.
TEST(EndDragLayout, OnAPortTheLineNeverStraightens) {
    EndDragEnds ends;
    ends.begin = {{100, 100}, drafel::kSideRight, {96, 98, 101, 103}};
    ends.end = {{160, 102}, drafel::kSideLeft, {160, 80, 200, 124}};
    ends.draggedOnPort = true;
    const auto laid = drafel::layOutDraggedLineEnd({{{100, 100}, {150, 100}}, {}}, ends, true);
    EXPECT_EQ(laid.step, EndDragStep::LaidAfresh);
    // Compared with the router's own result for the same ends, so the test doesn't fix the route's
    // points.
    EXPECT_EQ(laid.shape.points, drafel::connectPortsOrthogonally(drafel::endDragPorts(ends)));
}

TEST(EndDragLayout, AShapedDecorativeLineKeepsItsShapeUnlessASegmentTurnsRound) {
    const drafel::LineShape bent{{{100, 100}, {200, 100}, {200, 200}}, {{{200, 100}, {200, 200}, 1}}};
    EndDragEnds ends;
    ends.begin = drafel::freeFixedLineEnd(bent.points, true, {100, 100}, 5);
    ends.end = {{230, 210}, drafel::kSideRight, {227, 207, 233, 213}};
    const auto followed = drafel::layOutDraggedLineEnd(bent, ends, true);
    EXPECT_EQ(followed.step, EndDragStep::EndSegmentsMoved);
    // The corner takes x = 230 from the dragged end and keeps y = 100 from the first segment, so
    // both segments stay on their axes.
    EXPECT_EQ(followed.shape.points, (Points{{100, 100}, {230, 100}, {230, 210}}));
    EXPECT_FALSE(followed.shape.markers.empty());

    const auto connection = drafel::layOutDraggedLineEnd(bent, ends, false);
    EXPECT_EQ(connection.step, EndDragStep::LaidAfresh) << "a connection is always laid afresh";
    EXPECT_TRUE(connection.shape.markers.empty());

    // That segment ran down from y = 100 to 200 and would now run up to 90. Being 10 off the
    // begin's row, the end is also too far away to straighten.
    ends.end.point = {200, 90};  // the last segment would turn round
    const auto flipped = drafel::layOutDraggedLineEnd(bent, ends, true);
    EXPECT_EQ(flipped.step, EndDragStep::LaidAfresh);
    EXPECT_TRUE(flipped.shape.markers.empty());
}

}  // namespace
}  // namespace geometry_test
