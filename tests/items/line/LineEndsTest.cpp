// The two ends of a line: their points, their items, where they are taken to be,
// which one lies under a point, the branch a condition point's line leaves by, and
// the line's touch of a selection rectangle (its tab-order badge included).
#include "gdi/recording_gdi.h"

#include "foundation/Module.h"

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
    // Filled beforehand so that the zero point expected below cannot pass for a leftover of an
    // earlier call.
    point = {5, 5};
    EXPECT_EQ(single.item->getEndPoint(point, 1), tavo::Point{});
}

// The point (12, 10) lies 2 units from either end, and the answer is end 1. The point (6, 10) lies
// 4 from the begin and 8 from the end, and the answer is end 0. The rectangle handed back is one
// unit square at the end point itself, not the area that was tested.
TEST_F(LineEndsTest, OnAShortLineTheEndEndWins) {
    auto line = addLine({{10, 10}, {14, 10}}, false);
    std::int32_t end = -1;
    EXPECT_EQ(line.item->hitTestEnd({12, 10}, end), (tavo::Rect{14, 10, 15, 11}));
    EXPECT_EQ(end, 1);
    EXPECT_EQ(line.item->hitTestEnd({6, 10}, end), (tavo::Rect{10, 10, 11, 11}));
    EXPECT_EQ(end, 0);
    // A miss gives an empty rectangle and sets the index to 2, one past the two real ends, so the
    // value of the earlier hit does not linger.
    EXPECT_EQ(line.item->hitTestEnd({50, 50}, end), tavo::Rect{});
    EXPECT_EQ(end, 2);
}

TEST_F(LineEndsTest, ReferencePointsAreTheItemsCentreElseTheEndPointElseTheLastKnown) {
    auto item = addItem({100, 0, 140, 40});
    auto line = addLine({{10, 20}, {100, 20}}, false, -1, item.id());
    EXPECT_EQ(line.item->endReferencePoint(0), (tavo::Point{10, 20}));
    // The item's centre, (100 + 140) / 2 and (0 + 40) / 2, goes before the line's own last point
    // (100, 20).
    EXPECT_EQ(line.item->endReferencePoint(1), (tavo::Point{120, 20}));
    // Has to run while the points and the item are still there: the next two lines take both away,
    // which leaves these recorded positions as the last source for the answers.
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
    // Saved between attaching and detaching, so the expectations show that the saved link keeps
    // item and port after the live end has lost them. The begin never had an item and is saved as
    // -1 with port 0.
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
    // The argument is ignored. Despite the method's name, the number plays the part of a port: the
    // test sets it against the port the line begins at.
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
    // Each row holds the first branch port, the second, the port the line begins at and the branch
    // expected. With 3 and 4, port 3 gives branch 1, while ports 4 and 1 give 0. Where both
    // branches share port 3, the answer is 0 as well.
    const std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t> cases[] = {
        {3, 4, 3, 1}, {3, 4, 4, 0}, {3, 3, 3, 0}, {3, 4, 1, 0}};
    for (const auto& [first, second, port, branch] : cases) {
        control.branches.first = first;
        control.branches.second = second;
        // Linked anew on each pass, after the host's ports are set, so that the branch read back
        // belongs to this row.
        line.item->setBeginLink({condition.id(), port});
        EXPECT_EQ(lineModel(line)->getBeginLink(anchor).branch, branch) << first << second << port;
    }
    // The last row left the ports at 3 and 4, where port 3 gave branch 1 in the first row; the 0
    // below therefore comes from the missing owner alone.
    line.item->setOwner(nullptr);
    line.item->setBeginLink({condition.id(), 3});
    EXPECT_EQ(lineModel(line)->getBeginLink(anchor).branch, 0) << "nobody to ask";
}

TEST_F(LineEndsTest, ASelectionRectangleTouchesTheLineWithinTenUnits) {
    auto line = addLine({{0, 0}, {100, 0}, {100, 100}}, false);
    EXPECT_TRUE(line.item->intersectsRect({}, {40, -3, 60, -1}));
    EXPECT_FALSE(line.item->intersectsRect({}, {40, 30, 60, 50}));
    // Neighbouring segments share a corner, which does not count as a crossing. In the second line
    // the last segment, at x = 50, cuts the first at (50, 50).
    EXPECT_FALSE(line.item->polylineSelfIntersects());
    auto crossing = addLine({{0, 50}, {100, 50}, {100, 100}, {50, 100}, {50, 0}}, false);
    EXPECT_TRUE(crossing.item->polylineSelfIntersects());
}

// In tab-order mode a rectangle touches the line also on its badge: 16 device pixels
// high, the number's width plus 6 (at least 25) wide, over the top-left corner of
// the first segment, measured in the line's font at 100 % whatever the zoom. The
// probes lie beyond the segments' reach, so only the badge can take them.
struct BadgeCase {
    const char* name;
    std::int32_t zoom;
    tavo::Point scrollOrigin;  // device pixels
    std::vector<tavo::Point> line;
    std::int32_t tabIndex;
    tavo::Point probe;
    bool tabOrderMode;
    bool touches;
};

// Lets a failing case be reported by its name instead of a dump of its bytes.
inline void PrintTo(const BadgeCase& c, std::ostream* out) { *out << c.name; }

class TabOrderBadge : public LineEndsTest, public ::testing::WithParamInterface<BadgeCase> {
  protected:
    // The old pointer is saved before the body replaces the global one. The destructor puts it
    // back before the base fixture is torn down, so the base is built and destroyed under the
    // former GDI.
    TabOrderBadge() : savedGdi(moduleVirtualGdi) { moduleVirtualGdi = &platform::processGdi(); }
    ~TabOrderBadge() override { moduleVirtualGdi = savedGdi; }
    IVirtualGdi* savedGdi;
};

const std::vector<tavo::Point> kAcross{{100, 100}, {200, 100}, {200, 150}};
// At 200 % the badge is only 8 units high, so a probe inside it would lie within reach of a level
// first segment. This one runs downwards, and probes from x = 111 on are clear of it.
const std::vector<tavo::Point> kDown{{100, 100}, {100, 300}, {300, 300}};

TEST_P(TabOrderBadge, TouchesTheBadgeOverTheFirstSegment) {
    const BadgeCase& c = GetParam();
    host.tabOrderMode = c.tabOrderMode;
    host.owner.zoomPercent = c.zoom;
    host.owner.scrollOrigin = c.scrollOrigin;
    auto line = addLine(c.line, false);
    tavo::Font font;
    font.height = 150;  // 20 pixels: every digit 12 wide
    line.item->setFont(font);
    line.item->setTabIndex(c.tabIndex);
    // Counted once the line has its font and number, so that only objects made by the hit test
    // itself can change the count.
    const std::size_t liveObjects = platform::processGdi().liveObjects().size();
    EXPECT_EQ(line.item->intersectsRect({}, {c.probe.x, c.probe.y, c.probe.x + 1, c.probe.y + 1}), c.touches);
    EXPECT_EQ(platform::processGdi().liveObjects().size(), liveObjects) << "the font and the context are given back";
}

// The number 7 needs 12 + 6 = 18 pixels and gets 25, so x = 124 is the last column; 123456 needs
// 72 + 6 = 78, which ends at 177. At 200 % the same pixels cover half the units: x = 112 lies 24
// pixels in and touches, 113 lies 26 in and does not, and y = 108 is 16 pixels down, just past the
// badge. The scroll origin leaves these results unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabOrderBadge,
    ::testing::Values(BadgeCase{"ShortNumberInsideTheLeastWidth", 100, {}, kAcross, 7, {124, 114}, true, true},
                      BadgeCase{"ShortNumberPastTheLeastWidth", 100, {}, kAcross, 7, {125, 114}, true, false},
                      BadgeCase{"LongNumberWithinItsTextPlusSix", 100, {}, kAcross, 123456, {177, 114}, true, true},
                      BadgeCase{"LongNumberPastItsTextPlusSix", 100, {}, kAcross, 123456, {178, 114}, true, false},
                      BadgeCase{"LowestRowOfTheBadge", 100, {}, kAcross, 7, {110, 115}, true, true},
                      BadgeCase{"BelowTheBadge", 100, {}, kAcross, 7, {110, 116}, true, false},
                      BadgeCase{"NotInTabOrderMode", 100, {}, kAcross, 7, {110, 114}, false, false},
                      BadgeCase{"ZoomedAndScrolledInside", 200, {40, 60}, kDown, 7, {112, 107}, true, true},
                      BadgeCase{"ZoomedAndScrolledPastTheWidth", 200, {40, 60}, kDown, 7, {113, 105}, true, false},
                      BadgeCase{"ZoomedAndScrolledBelow", 200, {40, 60}, kDown, 7, {111, 108}, true, false},
                      BadgeCase{"ZoomedLongNumber", 200, {40, 60}, kDown, 123456, {138, 105}, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drafel::testing
