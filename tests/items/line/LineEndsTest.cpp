// The two ends of a line: their points, their items, where they are taken to be,
// which one lies under a point, the branch a condition point's line leaves by, and
// the line's touch of a selection rectangle.
#include "LineFixture.h"

namespace drafel::testing {
namespace {

class LineEndsTest : public LineFixture {};

TEST_F(LineEndsTest, EndPointsNeedTwoPoints) {
    auto line = addLine({{10, 20}, {30, 20}, {30, 60}}, false);
    tavo::Point point;
    EXPECT_EQ(line.item->getEndPoint(point, 0), (tavo::Point{10, 20}));
    EXPECT_EQ(line.item->getEndPoint(point, 1), (tavo::Point{30, 60}));
    auto single = addLine({{10, 20}}, false);
    point = {5, 5};
    EXPECT_EQ(single.item->getEndPoint(point, 1), tavo::Point{});
}

TEST_F(LineEndsTest, OnAShortLineTheEndEndWins) {
    auto line = addLine({{10, 10}, {14, 10}}, false);
    std::int32_t end = -1;
    EXPECT_EQ(line.item->hitTestEnd({12, 10}, end), (tavo::Rect{14, 10, 15, 11}));
    EXPECT_EQ(end, 1);
    EXPECT_EQ(line.item->hitTestEnd({6, 10}, end), (tavo::Rect{10, 10, 11, 11}));
    EXPECT_EQ(end, 0);
    EXPECT_EQ(line.item->hitTestEnd({50, 50}, end), tavo::Rect{});
    EXPECT_EQ(end, 2);
}

TEST_F(LineEndsTest, ReferencePointsAreTheItemsCentreElseTheEndPointElseTheLastKnown) {
    auto item = addItem({100, 0, 140, 40});
    auto line = addLine({{10, 20}, {100, 20}}, false, -1, item.id());
    EXPECT_EQ(line.item->endReferencePoint(0), (tavo::Point{10, 20}));
    EXPECT_EQ(line.item->endReferencePoint(1), (tavo::Point{120, 20}));
    line.item->refreshEndReferencePoints();
    lineModel(line)->setPoints({});
    line.item->setEndItem(1, -1);
    EXPECT_EQ(line.item->endReferencePoint(0), (tavo::Point{10, 20}));
    EXPECT_EQ(line.item->endReferencePoint(1), (tavo::Point{120, 20}));
}

TEST_F(LineEndsTest, SavedLinksAreTheEndsAsTheyWere) {
    auto item = addItem({100, 0, 140, 40});
    auto line = addLine({{10, 20}, {100, 20}}, false, -1, item.id());
    line.item->attachEnd({item.id(), 1, 0});
    line.item->saveEndLinks();
    line.item->detachEnd({item.id(), 1, 0});
    EXPECT_EQ(line.item->savedEndLink(), (LineEndLink{item.id(), 1}));
    EXPECT_EQ(line.item->savedBeginLink(), (LineEndLink{-1, 0}));
    EXPECT_EQ(line.item->savedEndPort(), 1);
}

// The condition point's branch ports, as the route points keep them.
class BranchPorts : public FakeRoutePointServices {
  public:
    std::int32_t first = 3;
    std::int32_t second = 4;
    std::int32_t getFirstBranchLineId(IUnknown*) override { return first; }
    std::int32_t getSecondBranchLineId(IUnknown*) override { return second; }
};

class BranchHost : public FakeItemHost {
  public:
    BranchPorts branches;
    RoutePointServices* routePointServices() override { return &branches; }
};

TEST_F(LineEndsTest, ALineLeavesAConditionPointByItsSecondExitOnlyAtTheFirstBranchPort) {
    BranchHost control;
    auto condition = addItem({0, 0, 40, 40}, kConditionPointKind);
    auto line = addLine({{40, 20}, {100, 20}}, false);
    line.item->setOwner(&control);
    schemamodel::LineBeginAnchor anchor;
    const std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t> cases[] = {
        {3, 4, 3, 1}, {3, 4, 4, 0}, {3, 3, 3, 0}, {3, 4, 1, 0}};
    for (const auto& [first, second, port, branch] : cases) {
        control.branches.first = first;
        control.branches.second = second;
        line.item->setBeginLink({condition.id(), port});
        EXPECT_EQ(lineModel(line)->getBeginLink(anchor).branch, branch) << first << second << port;
    }
    line.item->setOwner(nullptr);
    line.item->setBeginLink({condition.id(), 3});
    EXPECT_EQ(lineModel(line)->getBeginLink(anchor).branch, 0) << "nobody to ask";
}

TEST_F(LineEndsTest, ASelectionRectangleTouchesTheLineWithinTenUnits) {
    auto line = addLine({{0, 0}, {100, 0}, {100, 100}}, false);
    EXPECT_TRUE(line.item->intersectsRect({}, {40, -3, 60, -1}));
    EXPECT_FALSE(line.item->intersectsRect({}, {40, 30, 60, 50}));
    EXPECT_FALSE(line.item->polylineSelfIntersects());
    auto crossing = addLine({{0, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 0}}, false);
    EXPECT_TRUE(crossing.item->polylineSelfIntersects());
}

}  // namespace
}  // namespace drafel::testing
