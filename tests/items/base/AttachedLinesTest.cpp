// What the lines attached to an item tell: their ports, their ids, a port the same
// line already uses, and how far the item reaches with its dangling lines.
#include <vector>

#include "ItemFixture.h"

namespace drafel::testing {
namespace {

// Tests an item that gets its lines from two places. `attach` fills the records that the fake
// control `host` hands out when the item asks for its attached lines; `addLine` and `setLineEnds`
// build the line itself, which the item needs to measure how far it reaches. The two are not
// linked: a test about bounds must set both, and they have to agree on which end is attached.
class AttachedLinesTest : public ItemFixture {
  protected:
    AttachedLinesTest() {
        point.model->setRect({0, 0, 100, 40});
        point.item->setOwner(&host);
    }
    Element point = addElement(kActionPointKind);
    std::uint32_t pointId() { return static_cast<std::uint32_t>(point.item->getId()); }
    // Replaces the records of the item. Each one holds a line id, the port used and the end of the
    // line that uses it.
    void attach(std::vector<AttachedLine> lines) { host.attachedLines[pointId()] = std::move(lines); }

    // A line of the schema through `points`, known to the fake control by its id.
    Element addLine(std::vector<tavo::Point> points) {
        Element line = addElement(kLineKind);
        tavo::queryInterface<ILineModel>(line.model.get())->setPoints(points);
        // Without this entry the line would be an unknown id to the item, and its extent would be
        // left out of the bounds.
        host.itemsById[line.item->getId()] = line.item;
        return line;
    }
    // Sets the ends in the line's model; -1 leaves an end free. The records of `attach` are not
    // touched.
    void setLineEnds(Element& line, std::int32_t beginItem, std::int32_t endItem) {
        auto model = tavo::queryInterface<ILineModel>(line.model.get());
        model->setBeginLink(schemamodel::LineBeginAnchor{beginItem, 0});
        model->setEndItemId(endItem);
    }
    tavo::Rect boundsWithLines() {
        // Starting values that match no expected result, so a call that writes nothing is noticed.
        tavo::Rect r{9, 9, 9, 9};
        point.item->getBoundsWithLines(r);
        return r;
    }
};

TEST_F(AttachedLinesTest, ThePortOfALineEndIsTheFirstMatchingRecord) {
    attach({{7, kTopPort, kLineBeginEnd}, {7, kRightPort, kLineEndEnd}, {8, kFacingPort, kLineEndEnd},
            {7, kBottomPort, kLineBeginEnd}});
    EXPECT_EQ(point.item->getLinePortSide(7, kLineBeginEnd, kNoReferencePoint), kTopPort);
    EXPECT_EQ(point.item->getLinePortSide(7, kLineEndEnd, {300, 25}), kRightPort);
    EXPECT_EQ(point.item->getLinePortSide(8, kLineBeginEnd, kNoReferencePoint), kNoPort);
    EXPECT_EQ(point.item->getLinePortSide(9, kLineEndEnd, kNoReferencePoint), kNoPort);
    // The records are not kept in the item: the first call the host sees is the request for them.
    EXPECT_EQ(host.calls.front(), "collectAttachedLines:" + std::to_string(pointId()));
}

// The item spans 0, 0 to 100, 40, so its middle is at 50, 20. The reference 50, 60 lies straight
// below and gives the bottom port; -300, 20 lies to the left. Without a reference there is nothing
// to face, and the port is returned unresolved.
TEST_F(AttachedLinesTest, AFacingPortIsResolvedTowardsTheReference) {
    attach({{8, kFacingPort, kLineEndEnd}});
    EXPECT_EQ(point.item->getLinePortSide(8, kLineEndEnd, kNoReferencePoint), kFacingPort);
    EXPECT_EQ(point.item->getLinePortSide(8, kLineEndEnd, {50, 60}), kBottomPort);
    EXPECT_EQ(point.item->getLinePortSide(8, kLineEndEnd, {-300, 20}), kLeftPort);
}

// A port counts as taken when a record has the same line, the same port and the opposite end. This
// keeps both ends of one line off a single port, while different lines may share it.
TEST_F(AttachedLinesTest, APortIsTakenOnlyByTheOtherEndOfTheSameLine) {
    attach({{7, kTopPort, kLineBeginEnd}, {7, kRightPort, kLineEndEnd}, {8, kLeftPort, kLineBeginEnd}});
    EXPECT_TRUE(point.item->isPortTakenByOtherEnd(kRightPort, 7, kLineBeginEnd));
    EXPECT_TRUE(point.item->isPortTakenByOtherEnd(kTopPort, 7, kLineEndEnd));
    EXPECT_FALSE(point.item->isPortTakenByOtherEnd(kTopPort, 7, kLineBeginEnd)) << "its own record";
    EXPECT_FALSE(point.item->isPortTakenByOtherEnd(kRightPort, 7, kLineEndEnd)) << "its own record";
    EXPECT_FALSE(point.item->isPortTakenByOtherEnd(kLeftPort, 7, kLineEndEnd)) << "another line's port";
    EXPECT_FALSE(point.item->isPortTakenByOtherEnd(kBottomPort, 7, kLineBeginEnd));
}

TEST_F(AttachedLinesTest, LineIdsAreCollectedOnceAndTheNoLineIdIsLeftOut) {
    attach({{7, kTopPort, kLineBeginEnd}, {7, kRightPort, kLineEndEnd}, {3, kLeftPort, kLineBeginEnd},
            {~std::uint32_t{0}, kBottomPort, kLineEndEnd}});
    IdSet ids;
    ids.insert(42);  // already in the caller's set: kept
    point.item->collectAttachedLineIds(ids);
    std::vector<std::uint32_t> collected(ids.begin(), ids.end());
    EXPECT_EQ(collected, (std::vector<std::uint32_t>{3, 7, 42}));
}

// The records are still in the host, but without an owner the item cannot ask for them: no port is
// found, the id set stays empty, and the bounds are the item's own frame.
TEST_F(AttachedLinesTest, WithoutAnOwnerThereAreNoLines) {
    attach({{7, kTopPort, kLineBeginEnd}, {7, kRightPort, kLineEndEnd}});
    point.item->setOwner(nullptr);
    EXPECT_EQ(point.item->getLinePortSide(7, kLineBeginEnd, kNoReferencePoint), kNoPort);
    EXPECT_FALSE(point.item->isPortTakenByOtherEnd(kRightPort, 7, kLineBeginEnd));
    IdSet ids;
    point.item->collectAttachedLineIds(ids);
    EXPECT_EQ(ids.size(), 0u);
    EXPECT_EQ(boundsWithLines(), (tavo::Rect{0, 0, 100, 40}));
}

TEST_F(AttachedLinesTest, ADanglingLineWidensTheBoundsUntilItsOtherEndIsAttached) {
    Element line = addLine({{50, 40}, {50, 200}, {300, 200}});
    Element other = addElement(kEndPointKind);
    const auto lineId = static_cast<std::uint32_t>(line.item->getId());
    // The begin is on the item and the end is free, so the whole line counts towards the item's
    // bounds.
    setLineEnds(line, point.item->getId(), -1);
    attach({{lineId, kBottomPort, kLineBeginEnd}});
    tavo::Rect lineBounds;
    line.item->getBoundingRect(lineBounds);
    // Makes sure the line reaches below the item's bottom at 40; otherwise the comparisons below
    // could pass without any widening.
    ASSERT_GT(lineBounds.bottom, 40);
    const tavo::Rect widened = boundsWithLines();
    EXPECT_EQ(widened.left, 0);
    EXPECT_EQ(widened.top, 0);
    EXPECT_EQ(widened.right, lineBounds.right);
    EXPECT_EQ(widened.bottom, lineBounds.bottom);

    // With its end on another item the line no longer dangles, and the bounds shrink back to the
    // frame although the record and the points are the same.
    setLineEnds(line, point.item->getId(), other.item->getId());
    EXPECT_EQ(boundsWithLines(), (tavo::Rect{0, 0, 100, 40}));
}

// The mirrored case: the record names the line's end, so the begin has to be checked for being
// free. The line runs up and to the left, to -80, -60, so the left and top move out, while right
// and bottom stay at the frame's 100 and 40.
TEST_F(AttachedLinesTest, TheOtherEndOfALineAttachedByItsEndIsItsBegin) {
    Element line = addLine({{-80, -60}, {50, -60}, {50, 0}});
    const auto lineId = static_cast<std::uint32_t>(line.item->getId());
    setLineEnds(line, -1, point.item->getId());
    attach({{lineId, kTopPort, kLineEndEnd}});
    const tavo::Rect widened = boundsWithLines();
    EXPECT_LT(widened.left, 0);
    EXPECT_LT(widened.top, 0);
    EXPECT_EQ(widened.right, 100);
    EXPECT_EQ(widened.bottom, 40);
}

TEST_F(AttachedLinesTest, UnknownIdsAndItemsThatAreNotLinesAreSkipped) {
    Element notALine = addElement(kEndPointKind);
    // Placed far from the item, so that counting it by mistake would show in the bounds.
    notALine.model->setRect({500, 500, 600, 600});
    host.itemsById[notALine.item->getId()] = notALine.item;
    attach({{999, kTopPort, kLineBeginEnd}, {static_cast<std::uint32_t>(notALine.item->getId()), kLeftPort,
                                             kLineBeginEnd}});
    EXPECT_EQ(boundsWithLines(), (tavo::Rect{0, 0, 100, 40}));
}

TEST_F(AttachedLinesTest, RemappingIdsChangesNothingOnAnItemThatKeepsNone) {
    attach({{7, kTopPort, kLineBeginEnd}});
    point.item->remapItemIds({{point.item->getId(), 500}, {7, 8}});
    EXPECT_EQ(point.item->getId(), static_cast<std::int32_t>(pointId()));
    EXPECT_EQ(point.item->getLinePortSide(7, kLineBeginEnd, kNoReferencePoint), kTopPort);
}

}  // namespace
}  // namespace drafel::testing
