// The line item's repair after its items moved or went away: it finds the items,
// their ports and sides, hands them to the repair core and writes the result back.
#include <gtest/gtest.h>

#include "EditingFixture.h"

namespace drafel::testing {
namespace {

using tavo::Point;

// The user placed the middle segment at x = 100.
const Points kShaped{{39, 20}, {100, 20}, {100, 120}, {200, 120}};
const LineMarker kMiddle{{100, 20}, {100, 120}, 1};

class LineRepairItem : public EditingFixture {};

TEST_F(LineRepairItem, BothItemsMovedByOneVectorTranslateTheLineWithItsMarkers) {
    auto line = connect(kShaped, {kMiddle});
    moveItem(a, {30, 10});
    moveItem(b, {30, 10});
    line.item->repairPoints();
    EXPECT_EQ(pointsOf(line), (Points{{69, 30}, {130, 30}, {130, 130}, {230, 130}}));
    EXPECT_EQ(markersOf(line), (std::vector<LineMarker>{{{130, 30}, {130, 130}, 1}}));
    EXPECT_EQ(line.item->getEndItemId(1), b.id());
}

TEST_F(LineRepairItem, EndItemMovedSidewaysMovesTheLastSegment) {
    auto line = connect(kShaped, {kMiddle});
    moveItem(b, {0, 10});
    line.item->repairPoints();
    EXPECT_EQ(pointsOf(line), (Points{{39, 20}, {100, 20}, {100, 130}, {200, 130}}));
    EXPECT_EQ(markersOf(line), (std::vector<LineMarker>{{{100, 20}, {100, 130}, 1}}));
}

TEST_F(LineRepairItem, HandShapeKeptWhereTheAdjustmentWouldTouchARoutePoint) {
    auto line = connect(kShaped, {kMiddle});
    addRoutePoint({140, 131, 160, 150}, {140, 140});  // just below the last segment
    moveItem(b, {0, 10});
    line.item->repairPoints();
    EXPECT_EQ(pointsOf(line), kShaped);
    EXPECT_EQ(markersOf(line), (std::vector<LineMarker>{kMiddle}));
}

TEST_F(LineRepairItem, UnshapedLineIsLaidFromScratch) {
    auto line = connect(kShaped);
    moveItem(b, {0, 10});
    line.item->repairPoints();
    const Points laid = pointsOf(line);
    ASSERT_GE(laid.size(), 2u);
    EXPECT_EQ(laid.front(), Point(39, 20));
    EXPECT_EQ(laid.back(), Point(200, 130));
    EXPECT_NE(laid, kShaped);
}

// An end item that answers the line's end as attached at its facing port leaves
// the side to the line: the end is laid on the side that faces the begin item.
TEST_F(LineRepairItem, AFacingEndPortIsResolvedTowardsTheBeginItem) {
    auto line = connect(kShaped);
    line.item->setEndPort(kFacingPort);
    b.item->portsOnFrame = true;
    b.item->linePortSide = kFacingPort;
    moveItem(b, {0, 10});  // B (200, 110, 240, 150): A's centre lies to its left
    line.item->repairPoints();
    const Points laid = pointsOf(line);
    ASSERT_GE(laid.size(), 2u);
    EXPECT_EQ(laid.front(), Point(39, 20));
    EXPECT_EQ(laid.back(), Point(200, 130)) << "B's left port";
    EXPECT_EQ(laid[laid.size() - 2].y, 130) << "arriving from the left";
    EXPECT_LT(laid[laid.size() - 2].x, 200);
}

TEST_F(LineRepairItem, BeginItemThatDoesNotHoldTheLineLeavesItUntouched) {
    auto line = connect(kShaped, {kMiddle});
    editHost.attachedLines.erase(a.id());
    moveItem(b, {0, 10});
    line.item->repairPoints();
    EXPECT_EQ(pointsOf(line), kShaped);
}

TEST_F(LineRepairItem, RemovingTheEndItemLeavesAThirtyUnitStubOutOfTheBeginPort) {
    auto line = connect(kShaped, {kMiddle});
    line.item->detachItem(b.id());
    EXPECT_EQ(pointsOf(line), (Points{{39, 20}, {69, 20}}));
    EXPECT_EQ(line.item->getEndItemId(0), a.id());
    EXPECT_EQ(line.item->getEndItemId(1), -1);
}

TEST_F(LineRepairItem, RemovingTheBeginItemLeavesAStubIntoTheEndPort) {
    auto line = connect(kShaped);
    line.item->detachItem(a.id());
    EXPECT_EQ(pointsOf(line), (Points{{170, 120}, {200, 120}}));
    EXPECT_EQ(line.item->getEndItemId(0), -1);
}

TEST_F(LineRepairItem, TwoPointLineWithAFreeEndBecomesAStub) {
    auto line = connect({{39, 20}, {150, 90}});
    line.item->setEndItem(1, -1);
    line.item->repairPoints();
    EXPECT_EQ(pointsOf(line), (Points{{39, 20}, {69, 20}}));
}

TEST_F(LineRepairItem, DetachLinesFreesBothEndsAndKeepsThePoints) {
    auto line = connect(kShaped);
    line.item->detachLines();
    EXPECT_EQ(line.item->getEndItemId(0), -1);
    EXPECT_EQ(line.item->getEndItemId(1), -1);
    EXPECT_EQ(pointsOf(line), kShaped);
}

}  // namespace
}  // namespace drafel::testing
