// A line given a new frame, renumbered after a copy, and offered an item to attach
// a free end to.
#include "LineFixture.h"

namespace drafel::testing {
namespace {

using Points = std::vector<tavo::Point>;

class LineFramesTest : public LineFixture {};

// The longer side of the frame picks the form: a wide frame gives a horizontal line along its top
// edge, a tall or square one a vertical line along its left edge. The old points decide just which
// end comes first. {50,0} to {0,0} runs leftwards, so {10,20,110,40} yields {110,20} before
// {10,20}. Points level on the new axis, or no points, give the forward order.
TEST_F(LineFramesTest, AConnectionIsRebuiltFromItsFrameInItsOldDirection) {
    struct Case {
        const char* name;
        Points before;
        tavo::Rect frame;
        Points after;
    };
    const Case cases[] = {
        {"wide", {{0, 0}, {5, 0}}, {10, 20, 110, 40}, {{10, 20}, {110, 20}}},
        {"tall", {{0, 0}, {0, 5}}, {10, 20, 30, 120}, {{10, 20}, {10, 120}}},
        {"square is vertical", {{0, 0}, {5, 0}}, {10, 20, 60, 70}, {{10, 20}, {10, 70}}},
        {"right to left", {{50, 0}, {0, 0}}, {10, 20, 110, 40}, {{110, 20}, {10, 20}}},
        {"bottom to top", {{0, 50}, {0, 0}}, {10, 20, 30, 120}, {{10, 120}, {10, 20}}},
        // The direction is read on the axis the new form takes.
        {"right to left, made tall", {{50, 0}, {0, 10}}, {10, 20, 30, 120}, {{10, 20}, {10, 120}}},
        {"several points collapse", {{60, 60}, {60, 0}, {0, 0}}, {10, 20, 110, 40}, {{110, 20}, {10, 20}}},
        {"no points", {}, {10, 20, 110, 40}, {{10, 20}, {110, 20}}},
    };
    for (const Case& c : cases) {
        auto line = addLine(c.before, false);
        line.item->insertLineMarker({{0, 0}, {5, 0}, 0});
        line.item->setRect(c.frame);
        EXPECT_EQ(pointsOf(line), c.after) << c.name;
        EXPECT_TRUE(markersOf(line).empty()) << c.name;
        EXPECT_TRUE(line.item->drags.empty()) << c.name;
    }
}

// The polyline spans {10,10,80,50}, 70 by 40, and the new frame has the same size, so this is a
// pure shift by (10,5). Points and pinned segments must shift together, or the markers would no
// longer lie on their segments.
TEST_F(LineFramesTest, ADecorativeLineOfTheSameSizeMovesWholeOnlyWithAFreeBegin) {
    auto item = addItem({0, 0, 40, 40});
    auto free = addLine({{10, 10}, {10, 50}, {80, 50}}, true);
    free.item->insertLineMarker({{10, 50}, {80, 50}, 1});
    free.item->setRect({20, 15, 90, 55});
    EXPECT_EQ(pointsOf(free), (Points{{20, 15}, {20, 55}, {90, 55}}));
    EXPECT_EQ(markersOf(free)[0], (LineMarker{{20, 55}, {90, 55}, 1}));

    // The same frame changes nothing once the begin is held: a shift would pull the first point
    // off its item, and no drag is tried instead.
    auto held = addLine({{10, 10}, {10, 50}, {80, 50}}, true, item.id());
    held.item->setRect({20, 15, 90, 55});
    EXPECT_EQ(pointsOf(held), (Points{{10, 10}, {10, 50}, {80, 50}}));
    EXPECT_TRUE(held.item->drags.empty());
}

TEST_F(LineFramesTest, ADecorativeLineOfAnotherSizeDragsItsLastPointToTheNewCorner) {
    auto line = addLine({{10, 10}, {10, 50}, {80, 50}}, true);
    line.item->setRect({10, 10, 95, 70});
    // The right bottom corner goes from (80,50) to (95,70), so the last point is dragged by 15 and
    // 20, repeated in both corners of the offset rectangle. The final true is the moving flag as
    // dragBy read it during the call.
    EXPECT_EQ(line.item->drags, (std::vector<DragCall>{{{80, 50}, {15, 20, 15, 20}, true}}));
    EXPECT_FALSE(line.item->isMovingWithRect()) << "cleared after the move";
    EXPECT_EQ(pointsOf(line), (Points{{10, 10}, {10, 50}, {80, 50}})) << "the move itself changes the points";

    // Refused: the end would leave the sheet, or fall onto the begin of a two-point line.
    auto left = addLine({{10, 10}, {30, 10}}, true);
    // The right edge at -5 would carry the end from (30,10) to (-5,15), a negative x.
    left.item->setRect({10, 10, -5, 15});
    auto onto = addLine({{10, 10}, {30, 20}}, true);
    onto.item->setRect({10, 10, 10, 10});
    EXPECT_TRUE(left.item->drags.empty());
    EXPECT_TRUE(onto.item->drags.empty());
}

// A copy: items 1 (the begin) and 2 (the end) were copied or not; the copies stand
// 100 units right and 50 down of their sources.
class LineCopyTest : public LineFramesTest {
  protected:
    Element<PortItem> begin = addItem({0, 0, 40, 40});
    Element<PortItem> end = addItem({200, 100, 240, 140});
    Element<PortItem> beginCopy = addItem({100, 50, 140, 90});
    Element<PortItem> endCopy = addItem({300, 150, 340, 190});
    const Points route{{40, 20}, {120, 20}, {120, 120}, {200, 120}};
};

TEST_F(LineCopyTest, BothItemsCopiedRenumbersTheEndsAndKeepsThePolyline) {
    auto line = addLine(route, false, begin.id(), end.id());
    line.item->remapItemIds({{begin.id(), beginCopy.id()}, {end.id(), endCopy.id()}});
    EXPECT_EQ(line.item->getEndItemId(0), beginCopy.id());
    EXPECT_EQ(line.item->getEndItemId(1), endCopy.id());
    EXPECT_EQ(pointsOf(line), route);
}

// An end whose id is missing from the map becomes free. The line is cut to its first segment,
// {40,20} to {120,20}, and shifted by the begin item's displacement, (100,50), which gives
// {140,70} to {220,70}. The old last point is kept unshifted as the end reference.
TEST_F(LineCopyTest, OnlyTheBeginCopiedKeepsTheFirstSegmentMovedWithTheBeginItem) {
    auto line = addLine(route, false, begin.id(), end.id());
    line.item->remapItemIds({{begin.id(), beginCopy.id()}});
    EXPECT_EQ(line.item->getEndItemId(0), beginCopy.id());
    EXPECT_EQ(line.item->getEndItemId(1), -1);
    EXPECT_EQ(pointsOf(line), (Points{{140, 70}, {220, 70}}));
    EXPECT_EQ(line.item->endReference(), (tavo::Point{200, 120})) << "where the lost end was";
}

// This is no mirror image of the begin-only copy: the last segment survives but is not shifted
// with the end item, so it still ends at x 200 while the copy's frame starts at 300.
TEST_F(LineCopyTest, OnlyTheEndCopiedKeepsTheLastSegmentWhereItWas) {
    auto line = addLine(route, false, begin.id(), end.id());
    line.item->remapItemIds({{end.id(), endCopy.id()}});
    EXPECT_EQ(line.item->getEndItemId(0), -1);
    EXPECT_EQ(line.item->getEndItemId(1), endCopy.id());
    EXPECT_EQ(pointsOf(line), (Points{{120, 120}, {200, 120}}));
}

TEST_F(LineCopyTest, ADecorativeLineKeepsItsPolylineAndAnUnknownBeginGivesNoOffset) {
    auto decorative = addLine(route, true, begin.id(), end.id());
    decorative.item->remapItemIds({{begin.id(), beginCopy.id()}});
    EXPECT_EQ(decorative.item->getEndItemId(1), -1);
    EXPECT_EQ(pointsOf(decorative), route);

    // A free begin: no begin displacement is known, so the first segment stays.
    auto freeBegin = addLine(route, false, -1, end.id());
    freeBegin.item->remapItemIds({});
    EXPECT_EQ(freeBegin.item->getEndItemId(1), -1);
    EXPECT_EQ(pointsOf(freeBegin), (Points{{40, 20}, {120, 20}}));
}

TEST_F(LineCopyTest, AnIdentityEntryKeepsTheLineOnTheSourcesItem) {
    // What a drag copy does for an end item it did not copy.
    auto line = addLine(route, false, begin.id(), end.id());
    // An id mapped to itself counts as found, so the end stays attached and the route is not cut.
    // Leaving the entry out would free the end and shorten the line to two points.
    line.item->remapItemIds({{begin.id(), beginCopy.id()}, {end.id(), end.id()}});
    EXPECT_EQ(line.item->getEndItemId(1), end.id());
    EXPECT_EQ(pointsOf(line), route);
}

class LineAttachTest : public LineFramesTest {
  protected:
    Element<PortItem> item = addItem({100, 0, 140, 40});
    std::int32_t lineId(const Element<RecordingLineItem>& line) { return line.id(); }
};

TEST_F(LineAttachTest, AConnectionAttachesAFreeEndWhereverThePortIs) {
    auto line = addLine({{10, 20}, {90, 20}}, false, 5, -1);
    item.item->portAt = tavo::Point{90, 20};
    item.item->portPoint = {100, 20};
    EXPECT_TRUE(line.item->attachFreeEndToItem(item.item));
    EXPECT_EQ(line.item->drags, (std::vector<DragCall>{{{90, 20}, {10, 0, 10, 0}, true}}));
}

// For a decorative line, hitting the port is not enough; the port point has to lie close to the
// end too. From (10,20) a port point at (12,20), two units off, is refused, while (11,19), one
// unit off on both axes, is accepted.
TEST_F(LineAttachTest, ADecorativeEndAttachesOnlyWhereItTouchesThePort) {
    item.item->portAt = tavo::Point{10, 20};
    auto far = addLine({{10, 20}, {90, 20}}, true);
    item.item->portPoint = {12, 20};
    EXPECT_FALSE(far.item->attachFreeEndToItem(item.item));
    EXPECT_TRUE(far.item->drags.empty());

    auto near = addLine({{10, 20}, {90, 20}}, true);
    item.item->portPoint = {11, 19};
    EXPECT_TRUE(near.item->attachFreeEndToItem(item.item));
    EXPECT_EQ(near.item->drags, (std::vector<DragCall>{{{10, 20}, {1, -1, 1, -1}, true}}));
}

// The port sits exactly on the begin (10,20) of the lines offered to this item, so a missed port
// cannot explain their refusal; it has to come from the end links or the number of points.
TEST_F(LineAttachTest, NothingIsAttachedToALineOrByALineWithoutAFreeEndOrTwoPoints) {
    item.item->portAt = tavo::Point{10, 20};
    item.item->portPoint = {10, 20};
    auto other = addLine({{0, 0}, {5, 0}}, false);
    auto line = addLine({{10, 20}, {90, 20}}, false);
    EXPECT_FALSE(line.item->attachFreeEndToItem(other.item));
    auto attached = addLine({{10, 20}, {90, 20}}, false, 5, 6);
    EXPECT_FALSE(attached.item->attachFreeEndToItem(item.item));
    auto point = addLine({{10, 20}}, false);
    EXPECT_FALSE(point.item->attachFreeEndToItem(item.item));
    // The other end already on this item: the begin stays free.
    auto toItself = addLine({{10, 20}, {90, 20}}, false, -1, item.id());
    EXPECT_FALSE(toItself.item->attachFreeEndToItem(item.item));
    for (auto* refused : {line.item, attached.item, point.item, toItself.item}) EXPECT_TRUE(refused->drags.empty());
}

TEST_F(LineAttachTest, AnAttachedBeginCountsAndTheEndNeverJoinsTheSameItem) {
    // The port answers for both end points; the move attaches what it drags.
    auto line = addLine({{10, 20}, {10, 20}}, false);
    // Makes dragBy set the end link. Both points are equal, and dragBy takes a point equal to the
    // front as the begin, so the begin is attached. The end would hit the port as well; the single
    // drag shows that it was passed over.
    line.item->attachDraggedEndTo = item.id();
    item.item->portAt = tavo::Point{10, 20};
    item.item->portPoint = {10, 20};
    EXPECT_TRUE(line.item->attachFreeEndToItem(item.item));
    EXPECT_EQ(line.item->drags.size(), 1u);
    EXPECT_EQ(line.item->getEndItemId(0), item.id());
    EXPECT_EQ(line.item->getEndItemId(1), -1);
}

// Both ends are free here. The begin at (10,20) misses the port and gets 0 from hitTestPort, which
// must not stop the search before the end is tested.
TEST_F(LineAttachTest, AFreeEndEndAttachesAfterTheBeginDidNot) {
    auto line = addLine({{10, 20}, {90, 20}}, false);
    item.item->portAt = tavo::Point{90, 20};
    item.item->portPoint = {100, 20};
    EXPECT_TRUE(line.item->attachFreeEndToItem(item.item));
    EXPECT_EQ(line.item->drags, (std::vector<DragCall>{{{90, 20}, {10, 0, 10, 0}, true}}));
}

}  // namespace
}  // namespace drafel::testing
