// Interactive editing of a line: segments dragged across (stopped before their
// neighbours, snapped to the grid) and connection ends dropped on ports, refused,
// or slid along a free line.
#include <gtest/gtest.h>

#include "EditingFixture.h"

namespace drafel::testing {
namespace {

using tavo::Point;
using tavo::Rect;

// The tests lay a line of known points, tell the host what lies under the pointer, move the line
// once and compare its points, end items, ports and markers with the exact outcome. The drop
// target comes from the host's itemUnderPointer and portUnderPointer, so these are set before the
// drag. Drags of a single inner segment first select the line; drags of an end or of the whole
// line do not. An offset travels as a Rect that carries it in both corners, so (30, 7) becomes
// (30, 7, 30, 7).
Rect by(Point d) { return {d.x, d.y, d.x, d.y}; }

class LineEditing : public EditingFixture {
  protected:
    // The line item's own move, not the recording stand-in's.
    static void drag(Element<RecordingLineItem>& line, Point at, Point d) { line.item->LineItem::dragBy(at, by(d)); }
    void select(const Element<RecordingLineItem>& line) {
        editHost.selectedIds = {static_cast<std::uint32_t>(line.id())};
    }
};

// Segment 0 leaves A's port at (39, 20), segment 1 stands upright at x = 100 from y = 20 to 120,
// and segment 2 enters B's left port at (200, 120). A press at (100, 70) therefore grabs segment 1
// halfway.
const Points kShaped{{39, 20}, {100, 20}, {100, 120}, {200, 120}};

// Entries 1 and 2 of expected double as the ends of the marker the drag must leave, so a case has
// to drag segment 1.
struct SegmentDragCase {
    const char* name;
    Points line;
    Point pointer;
    Point drag;
    std::int32_t grid;  // 0 off
    Points expected;
};

// LineEditing already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class SegmentDrag : public LineEditing, public ::testing::WithParamInterface<SegmentDragCase> {};

TEST_P(SegmentDrag, MovesTheSegmentAcrossAndPinsIt) {
    const SegmentDragCase& c = GetParam();
    editHost.gridEnabled = c.grid != 0;
    editHost.gridStep = c.grid;
    auto line = connect(c.line);
    select(line);
    drag(line, c.pointer, c.drag);
    EXPECT_EQ(pointsOf(line), c.expected);
    const std::vector<LineMarker> markers = markersOf(line);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0].segmentIndex, 1);
    EXPECT_EQ(markers[0].first, c.expected[1]);
    EXPECT_EQ(markers[0].second, c.expected[2]);
    EXPECT_EQ(editHost.count("redraw:0"), 1u);
}

// The segment is upright, so only the x offset counts. 100 + 95 = 195 is held at 200 - 11 = 189,
// and 100 - 80 = 20 at 39 + 11 = 50. In the last case the neighbour at x = 105 is only 5 units
// away, so a drag towards 103 ends at 105 - 11 = 94, against its own direction. The names become
// part of the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentDrag,
    ::testing::Values(
        SegmentDragCase{"FreeMove", kShaped, {100, 70}, {30, 7}, 0, {{39, 20}, {130, 20}, {130, 120}, {200, 120}}},
        SegmentDragCase{"StopsElevenBeforeTheNextSegment", kShaped, {100, 70}, {95, 0}, 0,
                        {{39, 20}, {189, 20}, {189, 120}, {200, 120}}},
        SegmentDragCase{"StopsElevenBeforeThePreviousSegment", kShaped, {100, 70}, {-80, 0}, 0,
                        {{39, 20}, {50, 20}, {50, 120}, {200, 120}}},
        SegmentDragCase{"PushedBackFromAShortNeighbour", {{39, 20}, {100, 20}, {100, 120}, {105, 120}, {105, 200}},
                        {100, 70}, {3, 0}, 0, {{39, 20}, {94, 20}, {94, 120}, {105, 120}, {105, 200}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The grabbed segment lies level, so both its bends go from y = 80 to 90 and keep x = 70 and 150.
// The distance limit stays out of play: the nearest level neighbour is at y = 120.
TEST_F(LineEditing, SegmentDraggedBy14OnGrid10LandsOnTheNearestMultiple) {
    editHost.gridEnabled = true;
    editHost.gridStep = 10;
    auto line = connect({{39, 20}, {70, 20}, {70, 80}, {150, 80}, {150, 120}, {200, 120}});
    select(line);
    drag(line, {110, 80}, {0, 14});  // 94 snaps to 90
    EXPECT_EQ(pointsOf(line), (Points{{39, 20}, {70, 20}, {70, 90}, {150, 90}, {150, 120}, {200, 120}}));
}

// At x = 130 the segment would run through the route point's frame, which spans x 120 to 140 and y
// 50 to 90. The marker has to be taken back with the points, or it would pin a place the segment
// never took.
TEST_F(LineEditing, SegmentDragIntoARoutePointIsUndone) {
    auto line = connect(kShaped);
    addRoutePoint({120, 50, 140, 90}, {120, 70});
    select(line);
    drag(line, {100, 70}, {30, 0});
    EXPECT_EQ(pointsOf(line), kShaped);
    EXPECT_TRUE(markersOf(line).empty());
}

// The end is let go at (20, 40) over A, where the line already begins. It neither joins A to
// itself nor comes loose from B.
TEST_F(LineEditing, ConnectionEndDroppedOnItsOwnOtherItemDoesNothing) {
    auto line = connect(kShaped);
    editHost.itemUnderPointer = a.item;
    editHost.portUnderPointer = kBottomPort;
    drag(line, {200, 120}, {-180, -80});
    EXPECT_EQ(pointsOf(line), kShaped);
    EXPECT_EQ(line.item->getEndItemId(1), b.id());
}

// A connection from A whose end is free at (120, 20), dropped on B's left port.
class FreeEndDrop : public LineEditing {
  protected:
    // connect attaches the end to B, so the link is cut on both sides, in the line and in the
    // host's record of B's lines; cutting one alone would leave the two disagreeing.
    FreeEndDrop() : line(connect({{39, 20}, {120, 20}})) {
        line.item->setEndItem(1, -1);
        editHost.attachedLines.erase(b.id());
        editHost.itemUnderPointer = b.item;
        editHost.portUnderPointer = kLeftPort;
    }
    Element<RecordingLineItem> line;
};

// The drop at (120 + 80, 20 + 100) = (200, 120) hits the port exactly, so only the refusal keeps
// the end free. Comparing the whole call list shows that the question is asked once, with begin
// item, line and end item in that order.
TEST_F(FreeEndDrop, RefusedConnectionLeavesTheLineUnchanged) {
    editHost.routePoints.connectionAllowed = false;
    drag(line, {120, 20}, {80, 100});
    EXPECT_EQ(pointsOf(line), (Points{{39, 20}, {120, 20}}));
    EXPECT_EQ(line.item->getEndItemId(1), -1);
    EXPECT_EQ(editHost.routePoints.calls,
              (std::vector<std::string>{"isConnectionAllowed:" + std::to_string(a.id()) + "," +
                                        std::to_string(line.id()) + "," + std::to_string(b.id())}));
}

// The begin at y = 20 and the port at y = 120 differ in height, so a line of right angles needs a
// bend, hence at least three points. Where the bends fall is left open.
TEST_F(FreeEndDrop, AllowedConnectionAttachesAndLaysTheLineToThePort) {
    drag(line, {120, 20}, {80, 100});
    EXPECT_EQ(line.item->getEndItemId(1), b.id());
    const Points laid = pointsOf(line);
    ASSERT_GE(laid.size(), 3u);
    EXPECT_EQ(laid.front(), Point(39, 20));
    EXPECT_EQ(laid.back(), Point(200, 120));
}

// B is still reported under the pointer, yet the end does not take it. It slides along the level
// line to 120 + 30 = 150, and the 4 units across are dropped.
TEST_F(FreeEndDrop, WithFittingOffNoPortIsSearchedAndTheEndSlides) {
    editHost.lineFittingOff = true;
    drag(line, {120, 20}, {30, 4});
    EXPECT_EQ(pointsOf(line), (Points{{39, 20}, {150, 20}}));
    EXPECT_EQ(line.item->getEndItemId(1), -1);
}

// With nothing under the pointer the end would slide to 120 - 75 = 45, too close to the begin at
// 39. It returns to 120 instead of stopping at the shortest length allowed.
TEST_F(FreeEndDrop, SlidingTheEndBackPastTheMinimumLengthIsUndone) {
    editHost.itemUnderPointer = nullptr;
    drag(line, {120, 20}, {-75, 0});  // would leave 6 units
    EXPECT_EQ(pointsOf(line), (Points{{39, 20}, {120, 20}}));
}

// No drop target is set here, and the begin end keeps its item; a similar drag of the end end, in
// the next test, does cut it loose.
TEST_F(LineEditing, BeginEndOfAConnectionStaysOnItsPort) {
    auto line = connect(kShaped);
    drag(line, {39, 20}, {0, 60});
    EXPECT_EQ(pointsOf(line), kShaped);
    EXPECT_EQ(line.item->getEndItemId(0), a.id());
}

// The drop point (240, 180) does not appear in the result: the old shape goes together with its
// marker, and 30 units remain, from x = 39 to 69.
TEST_F(LineEditing, EndEndDraggedOffItsPortLeavesAStubOutOfTheBeginPort) {
    auto line = connect(kShaped, {{{100, 20}, {100, 120}, 1}});
    drag(line, {200, 120}, {40, 60});
    EXPECT_EQ(pointsOf(line), (Points{{39, 20}, {69, 20}}));
    EXPECT_EQ(line.item->getEndItemId(1), -1);
    EXPECT_TRUE(markersOf(line).empty());
}

// The press is 50 units from either end, so it takes the body. With no item at either end, both
// points take the full offset, across as well as along.
TEST_F(LineEditing, FreeConnectionDraggedByItsBodyMovesWhole) {
    auto line = addLine({{50, 200}, {150, 200}}, false);
    own(line);
    drag(line, {100, 200}, {10, 5});
    EXPECT_EQ(pointsOf(line), (Points{{60, 205}, {160, 205}}));
}

// A free decorative line; its end end follows the pointer.
class DecorativeEndDrag : public LineEditing {
  protected:
    DecorativeEndDrag() : line(addLine({{50, 200}, {150, 200}}, true)) {
        own(line);
        editHost.gridEnabled = false;
    }
    Element<RecordingLineItem> line;
};

// The pointer stops at (180, 203), 3 off the begin's height, so the end keeps x = 180 but takes y
// = 200 and no bend is added.
TEST_F(DecorativeEndDrag, WithinFiveOfTheOtherEndsHeightSnapsStraight) {
    drag(line, {150, 200}, {30, 3});
    EXPECT_EQ(pointsOf(line), (Points{{50, 200}, {180, 200}}));
}

TEST_F(DecorativeEndDrag, FurtherAwayTheLineIsLaidOrthogonallyToThePointer) {
    drag(line, {150, 200}, {30, 40});
    const Points laid = pointsOf(line);
    ASSERT_GE(laid.size(), 3u);
    EXPECT_EQ(laid.front(), Point(50, 200));
    EXPECT_EQ(laid.back(), Point(180, 240));
    // Neighbouring points must share x or y, or the segment between them would slant.
    for (std::size_t i = 0; i + 1 < laid.size(); ++i)
        EXPECT_TRUE(laid[i].x == laid[i + 1].x || laid[i].y == laid[i + 1].y) << "segment " << i;
}

// A marker holds its own copy of the segment's ends, so it has to be shifted along with the
// points.
TEST_F(DecorativeEndDrag, WholeLineDraggedByItsBodyMovesWithItsPins) {
    line.item->setLineMarkers({{{50, 200}, {150, 200}, 0}});
    drag(line, {100, 200}, {10, 5});
    EXPECT_EQ(pointsOf(line), (Points{{60, 205}, {160, 205}}));
    EXPECT_EQ(markersOf(line), (std::vector<LineMarker>{{{60, 205}, {160, 205}, 0}}));
}

// A free end of a free decorative line dropped on a port of a shape records the
// port with the shape, so that the line follows the shape when it moves.
TEST_F(LineEditing, FreeDecorativeEndDroppedOnAPortFollowsTheShapeAfterwards) {
    editHost.attachedLinesFromLines = true;
    editHost.gridEnabled = false;
    // Both drags end on the middle of an edge of the shape's frame: (180 + 120, 60 + 120) = (300,
    // 180) on the left and (60 + 300, 60 + 80) = (360, 140) on the top.
    struct Case {
        const char* what;
        Point grab, by;  // the end grabbed and the drag onto the shape's port
        std::int32_t end, port;
        Point portPoint;
    } const cases[] = {
        {"end end onto the left port", {180, 60}, {120, 120}, 1, kLeftPort, {300, 180}},
        {"begin end onto the top port", {60, 60}, {300, 80}, 0, kTopPort, {360, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto shape = addItem({300, 140, 420, 220});
        shape.item->portsOnFrame = true;
        shape.item->setOwner(&editHost);
        editHost.itemsById[shape.id()] = shape.item;
        auto line = addLine({{60, 60}, {180, 60}}, true);
        own(line);
        editHost.itemUnderPointer = shape.item;
        editHost.portUnderPointer = c.port;

        drag(line, c.grab, c.by);
        const Points dropped = pointsOf(line);
        ASSERT_GE(dropped.size(), 2u);
        EXPECT_EQ(c.end == 0 ? dropped.front() : dropped.back(), c.portPoint);
        EXPECT_EQ(line.item->getEndItemId(c.end), shape.id());
        EXPECT_EQ(c.end == 0 ? line.item->getBeginPort() : line.item->getEndPort(), c.port);
        EXPECT_EQ(line.item->getEndItemId(1 - c.end), -1);

        // Only one end is held by the shape, yet the repair shifts the free end and any bends by
        // the same (40, 20), so the line keeps its form.
        moveItem(shape, {40, 20});
        line.item->repairPoints();
        Points followed = dropped;
        for (Point& p : followed) p = p + Point{40, 20};
        EXPECT_EQ(pointsOf(line), followed) << "the line moves with the shape";
        // The shape and the line last only for this pass, so the host's map has to forget them
        // before the next one.
        editHost.itemsById.erase(shape.id());
        editHost.itemsById.erase(line.id());
    }
}

// Two branches out of a condition point C: L1 by its right port, L2 by its bottom
// port. L1's begin dropped on C's bottom port hands L2 the right port.
TEST_F(LineEditing, BranchesOfAConditionPointNeverShareAPort) {
    auto c = addRoutePoint({0, 200, 40, 240}, {20, 239});
    editHost.routePoints.pointKinds[static_cast<ISchemaItem*>(c.item)] = kConditionPointKind;
    auto l1 = addLine({{39, 220}, {120, 220}}, false, c.id(), -1);
    auto l2 = addLine({{20, 239}, {20, 290}}, false, c.id(), -1);
    own(l1);
    own(l2);
    l1.item->setBeginPort(kRightPort);
    l2.item->setBeginPort(kBottomPort);
    editHost.outgoing = {static_cast<std::uint32_t>(l1.id()), static_cast<std::uint32_t>(l2.id())};
    editHost.itemUnderPointer = c.item;
    editHost.portUnderPointer = kBottomPort;

    // The begin goes to (39 - 19, 220 + 19) = (20, 239), the port L2 holds. L2 changes without
    // being dragged itself, so it must be marked for update.
    l1.item->resizeBy({39, 220}, by({-19, 19}));

    EXPECT_EQ(l1.item->getBeginPort(), kBottomPort);
    EXPECT_EQ(l2.item->getBeginPort(), kRightPort);
    EXPECT_EQ(editHost.count("markLinesForUpdate:" + std::to_string(l2.id()) + ";"), 1u);
}

// A connection from a condition point C to B whose begin is moved from one of C's
// ports to another (or onto another condition point): C's two branch values follow.
struct BranchMoveCase {
    const char* name;
    std::int32_t oldPort;
    std::int32_t newPort;
    bool ontoOtherPoint;
    std::pair<std::int32_t, std::int32_t> branchesAfter;  // C's (first, second); before (3, 4)
    // 1 when the new port is the first branch value of the point the line now begins at, otherwise
    // 0.
    std::int32_t beginBranch;                             // what the line model records
};

inline void PrintTo(const BranchMoveCase& c, std::ostream* out) { *out << c.name; }

class BranchMove : public LineEditing, public ::testing::WithParamInterface<BranchMoveCase> {
  protected:
    // A condition point is entered in the host's items, its route points, the kind table and the
    // branch table. The kind table is keyed by the ISchemaItem pointer and the branch table by its
    // identity, so the casts matter: a pointer to another base may be a different address.
    Element<PortItem> addConditionPoint(const tavo::Rect& frame, tavo::Point port, std::pair<int, int> branches) {
        Element<PortItem> made = addItem(frame, kConditionPointKind);
        made.item->portPoint = port;
        made.item->setOwner(&editHost);
        editHost.itemsById[made.id()] = made.item;
        editHost.routePointItems.push_back(made.item);
        editHost.routePoints.pointKinds[static_cast<ISchemaItem*>(made.item)] = kConditionPointKind;
        editHost.routePoints.branches[FakeRoutePointServices::identity(static_cast<ISchemaItem*>(made.item))] = branches;
        return made;
    }
    std::pair<int, int> branchesOf(const Element<PortItem>& point) {
        return editHost.routePoints.branches[FakeRoutePointServices::identity(static_cast<ISchemaItem*>(point.item))];
    }
};

// The drag is the same for all cases; the two host fields choose the target. The second point
// starts with the same pair (3, 4), so a change made to the wrong point shows.
TEST_P(BranchMove, TheConditionPointsBranchesFollowThePorts) {
    const BranchMoveCase& c = GetParam();
    auto cond = addConditionPoint({0, 200, 40, 240}, {39, 220}, {3, 4});
    auto other = addConditionPoint({0, 300, 40, 340}, {39, 320}, {3, 4});
    auto line = addLine({{39, 220}, {200, 220}, {200, 120}}, false, cond.id(), b.id());
    own(line);
    line.item->setBeginPort(c.oldPort);
    line.item->setEndPort(kLeftPort);
    editHost.attachedLines[cond.id()] = {{static_cast<std::uint32_t>(line.id()), c.oldPort, kLineBeginEnd}};
    editHost.attachedLines[b.id()] = {{static_cast<std::uint32_t>(line.id()), kLeftPort, kLineEndEnd}};
    editHost.itemUnderPointer = c.ontoOtherPoint ? other.item : cond.item;
    editHost.portUnderPointer = c.newPort;

    drag(line, {39, 220}, {0, 19});

    EXPECT_EQ(line.item->getEndItemId(0), c.ontoOtherPoint ? other.id() : cond.id());
    EXPECT_EQ(line.item->getBeginPort(), c.newPort);
    EXPECT_EQ(branchesOf(cond), c.branchesAfter);
    EXPECT_EQ(branchesOf(other), (std::pair<int, int>{3, 4})) << "a point the end only arrives at keeps its values";
    schemamodel::LineBeginAnchor anchor;
    EXPECT_EQ(lineModel(line)->getBeginLink(anchor).branch, c.beginBranch);
}

// Moving from 3 to 4 turns (3, 4) into (4, 3), as the other branch takes the port left behind.
// Moving from 3 to the free port 2 replaces only the 3, giving (2, 4). Port 1 is neither branch,
// so leaving it changes nothing, and leaving for another point keeps the pair too.
INSTANTIATE_TEST_SUITE_P(
    Cases, BranchMove,
    ::testing::Values(BranchMoveCase{"FirstOntoSecondSwaps", 3, 4, false, {4, 3}, 1},
                      BranchMoveCase{"SecondOntoFirstSwaps", 4, 3, false, {4, 3}, 0},
                      BranchMoveCase{"FirstOntoAFreePortTakesIt", 3, 2, false, {2, 4}, 1},
                      BranchMoveCase{"SecondOntoAFreePortTakesIt", 4, 2, false, {3, 2}, 0},
                      BranchMoveCase{"NeitherBranchLeftByTheOldPort", 1, 2, false, {3, 4}, 0},
                      BranchMoveCase{"OntoAnotherConditionPoint", 3, 4, true, {3, 4}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// 40 across outweighs 10 along, so the level line turns upright about its begin at (50, 200). The
// across part becomes its length, 200 + 40 = 240; the old length of 100 and the 10 units along are
// dropped.
TEST_F(LineEditing, FreeConnectionEndDraggedMostlyAcrossTurnsTheLineAroundTheOtherEnd) {
    auto line = addLine({{50, 200}, {150, 200}}, false);
    own(line);
    drag(line, {150, 200}, {10, 40});
    EXPECT_EQ(pointsOf(line), (Points{{50, 200}, {50, 240}}));
}

}  // namespace
}  // namespace drafel::testing
