// Lines at a decoration: which port a line end takes, the lines re-laid when the
// frame changes, and the lines freed or removed with the decoration.
#include "DecorationFixture.h"

namespace drafel::testing {
namespace {

// Tests how a decoration deals with the lines attached to it, through hitTestPort, setRect and
// detachLines. A test lists attached line ends in host.attachedLines under the decoration's id,
// calls the item, and then reads what the host recorded in calls and markedRects or what the line
// models now hold. The item reaches its lines through its owner, so the tests that call
// setOwner(nullptr) expect no port or no recorded call. kNoLine fills an attached entry that has
// no line behind it, which the item has to skip.
constexpr std::uint32_t kNoLine = ~std::uint32_t{0};

class DecorationLinesTest : public DecorationFixture {
  protected:
    // Frame {100, 100, 200, 160}: the left side's handle square is (95, 127)-(100, 132),
    // centred on (97, 129); the frame's centre is (150, 130).
    Element<DecorationItem> decoration = addDecoration({100, 100, 200, 160});
    // Read from decoration, so it must stay declared after it: members are initialised in the
    // order of declaration.
    std::int32_t id = decoration.model->getId();

    // Port hit tests and host.attachedLines take unsigned ids while the models give signed ones.
    // An id of -1 would turn into the same bits as kNoLine.
    std::uint32_t lineId(const Element<ModelLineItem>& line) const {
        return static_cast<std::uint32_t>(line.model->getId());
    }
    static tavo::InterfacePtr<ILineModel> lineModel(const Element<ModelLineItem>& line) {
        return tavo::queryInterface<ILineModel>(line.model.get());
    }
    // A free begin reads as -1. The anchor is needed for the call only; the tests look at the item
    // id alone.
    static std::int32_t beginItem(const Element<ModelLineItem>& line) {
        schemamodel::LineBeginAnchor anchor;
        return lineModel(line)->getBeginLink(anchor).itemId;
    }
};

TEST_F(DecorationLinesTest, OnlyDecorativeLinesTakeAPort) {
    // addLine takes the begin item, the end item and whether the line is decorative; -1 leaves
    // that end free.
    auto decorative = addLine(-1, -1, true);
    auto connection = addLine(-1, -1, false);
    // besideLeft is 7 to the left of the left handle's centre and outside the frame, so a port can
    // be taken from outside too.
    const tavo::Point besideLeft{90, 129}, inside{150, 130};
    EXPECT_EQ(decoration.item->hitTestPort(besideLeft, lineId(decorative), kLineEndEnd), kLeftPort);
    EXPECT_EQ(decoration.item->hitTestPort(inside, lineId(decorative), kLineEndEnd), kPortHitWholeItem);
    EXPECT_EQ(decoration.item->hitTestPort(besideLeft, lineId(connection), kLineEndEnd), kNoPort);
    EXPECT_EQ(decoration.item->hitTestPort(inside, lineId(connection), kLineEndEnd), kNoPort);
    EXPECT_EQ(decoration.item->hitTestPort(besideLeft, 4242, kLineEndEnd), kLeftPort)
        << "a line the control does not know is not refused";
}

// The ports are reached from the item's own side-middle handles (top 4, right 5,
// bottom 6, left 7 among its handle squares).
TEST_F(DecorationLinesTest, TheSidePortsLieOnTheMiddleHandles) {
    auto line = addLine(-1, -1, true);
    const std::pair<std::int32_t, std::int32_t> ports[] = {
        {4, kTopPort}, {5, kRightPort}, {6, kBottomPort}, {7, kLeftPort}};
    tavo::Rect frame;
    decoration.model->getRect(frame);
    for (const auto& [handle, port] : ports) {
        tavo::Rect square;
        decoration.item->getHandleRect(handle, square, frame);
        EXPECT_EQ(decoration.item->hitTestPort(square.center(), lineId(line), kLineEndEnd), port) << handle;
    }
}

TEST_F(DecorationLinesTest, APortHeldByTheLinesOtherEndGivesWayToTheNextNearest) {
    auto line = addLine(id, -1);
    const tavo::Point nearLeft{103, 129};  // 6 from the left handle, 48 from the centre
    EXPECT_EQ(decoration.item->hitTestPort(nearLeft, lineId(line), kLineEndEnd), kLeftPort);
    // An entry is the line's id, the port it holds and which of its ends holds it. With the begin
    // on the left port, the other end may not take that port as well, so the whole item is the
    // answer although the left handle is nearer.
    host.attachedLines[static_cast<std::uint32_t>(id)] = {{lineId(line), kLeftPort, kLineBeginEnd}};
    EXPECT_EQ(decoration.item->hitTestPort(nearLeft, lineId(line), kLineEndEnd), kPortHitWholeItem);
    EXPECT_EQ(decoration.item->hitTestPort(nearLeft, lineId(line), kLineBeginEnd), kLeftPort)
        << "the end that holds the port may take it again";
}

TEST_F(DecorationLinesTest, WithoutAnOwnerNoPortIsFound) {
    decoration.item->setOwner(nullptr);
    EXPECT_EQ(decoration.item->hitTestPort({150, 130}, 1, kLineEndEnd), kNoPort);
}

TEST_F(DecorationLinesTest, ANewFrameReLaysTheLinesAroundBothFramesAndTheAttachedOnes) {
    // The test adds no line items for 7 and 9, as the host only records the ids. The middle entry
    // must not reach markLinesForUpdate.
    host.attachedLines[static_cast<std::uint32_t>(id)] = {
        {7, kLeftPort, kLineBeginEnd}, {kNoLine, kTopPort, kLineEndEnd}, {9, kRightPort, kLineEndEnd}};
    decoration.item->setRect({110, 120, 210, 180});

    tavo::Rect now;
    decoration.model->getRect(now);
    EXPECT_EQ(now, (tavo::Rect{110, 120, 210, 180}));
    // The old rectangle is marked before the new one, so the lines near the place the decoration
    // left are laid again too. The attached lines are marked by id in between, since they need not
    // cross either rectangle.
    EXPECT_EQ(host.markedRects, (std::vector<tavo::Rect>{{100, 100, 200, 160}, {110, 120, 210, 180}}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"markLinesInRect", "collectAttachedLines:" + std::to_string(id),
                                                    "markLinesForUpdate:7;9;", "markLinesInRect"}));
}

TEST_F(DecorationLinesTest, WithoutAnOwnerANewFrameMarksNoLines) {
    decoration.item->setOwner(nullptr);
    // The model takes the new frame all the same; only the marking depends on the owner.
    decoration.item->setRect({0, 0, 10, 10});
    tavo::Rect now;
    decoration.model->getRect(now);
    EXPECT_EQ(now, (tavo::Rect{0, 0, 10, 10}));
    EXPECT_TRUE(host.calls.empty());
}

// Removing a decoration frees every end attached to it; a line goes with it when
// it started there, or when it ended there and its begin is free.
TEST_F(DecorationLinesTest, RemovalRemovesTheLinesStartingHereAndThoseLeftWithoutABegin) {
    auto elsewhere = addDecoration({400, 400, 500, 460});
    const std::int32_t other = elsewhere.model->getId();
    auto startsHere = addLine(id, other);
    auto endsHereFromElsewhere = addLine(other, id);
    auto endsHereFromNowhere = addLine(-1, id);
    auto connectionStartingHere = addLine(id, -1, false);
    // The removals expected below follow the order of this list.
    host.attachedLines[static_cast<std::uint32_t>(id)] = {
        {lineId(startsHere), kLeftPort, kLineBeginEnd},
        {lineId(endsHereFromElsewhere), kTopPort, kLineEndEnd},
        {kNoLine, kTopPort, kLineEndEnd},
        {lineId(endsHereFromNowhere), kRightPort, kLineEndEnd},
        {lineId(connectionStartingHere), kBottomPort, kLineBeginEnd}};
    host.calls.clear();

    decoration.item->detachLines();

    EXPECT_EQ(host.markedRects, (std::vector<tavo::Rect>{{100, 100, 200, 160}}));
    std::vector<std::string> removed;
    // rfind with position 0 matches at the very start only, so this keeps the calls that begin
    // with the prefix.
    for (const std::string& call : host.calls)
        if (call.rfind("removeItemById:", 0) == 0) removed.push_back(call);
    EXPECT_EQ(removed, (std::vector<std::string>{"removeItemById:" + std::to_string(lineId(startsHere)),
                                                 "removeItemById:" + std::to_string(lineId(endsHereFromNowhere)),
                                                 "removeItemById:" + std::to_string(lineId(connectionStartingHere))}));
    // The test still holds the removed line's model, which shows that just the end at this
    // decoration was freed. The line from elsewhere is the opposite case: it loses its end, keeps
    // its begin and is not removed.
    EXPECT_EQ(beginItem(startsHere), -1);
    EXPECT_EQ(lineModel(startsHere)->getEndItemId(), other);
    EXPECT_EQ(beginItem(endsHereFromElsewhere), other);
    EXPECT_EQ(lineModel(endsHereFromElsewhere)->getEndItemId(), -1);
}

TEST_F(DecorationLinesTest, WithoutAnOwnerRemovalLeavesTheLinesAlone) {
    auto line = addLine(id, -1);
    host.attachedLines[static_cast<std::uint32_t>(id)] = {{lineId(line), kLeftPort, kLineBeginEnd}};
    decoration.item->setOwner(nullptr);
    decoration.item->detachLines();
    EXPECT_TRUE(host.calls.empty());
    // Even the line's own link stays, although the decoration is the item it starts from.
    EXPECT_EQ(beginItem(line), id);
}

}  // namespace
}  // namespace drafel::testing
