// The ports of a route point: which port a dropped line end takes, the side facing a
// point, what a new frame and a removal do to the attached lines, the drag outline
// and the hint areas.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gdi/recording_gdi.h"
#include "items/HandleSquares.h"
#include "view/ViewScale.h"
#include "foundation/Module.h"

#include "RoutePointFixture.h"

namespace drafel::testing {
namespace {

using RoutePointPortsTest = RoutePointFixture;

// The centre is (120, 120), and the middles of the sides are (100, 120), (120, 100), (140, 120)
// and (120, 140).
constexpr tavo::Rect kFrame{100, 100, 140, 140};

// Covers the reach of the ports and the rules about who may share one. An exit port refuses a
// connection's end and an entry port a connection's begin, while a decorative begin may join an
// entry port.
TEST_F(RoutePointPortsTest, ALineEndTakesTheNearestFreePortWithinReach) {
    TestRoutePoint& point = addPoint(kActionPointKind, kFrame);
    TestRoutePoint& other = addPoint(kActionPointKind, {300, 100, 340, 140});
    const std::int32_t id = point.getId();
    // Lines arriving at the left port, leaving the right one, and a line whose begin
    // sits at the bottom port; each case moves one of their ends.
    const std::int32_t arriving = addLine(other.getId(), id, false, 3, kLeftPort);
    // This line makes the right port an exit, as the one before makes the left port an entry. The
    // last argument of each is a port at the other point and plays no part here.
    const std::int32_t leaving = addLine(id, other.getId(), false, kRightPort, 1);
    const std::int32_t decorative = addLine(id, -1, true, kBottomPort, 0);
    const std::int32_t foreign = addLine(other.getId(), -1, false, 4, 0);
    const std::int32_t freeConnection = addLine(-1, -1, false);
    struct Case {
        const char* what;
        tavo::Point point;
        std::int32_t line;
        // 1 moves the line's begin and 0 its end, the same flag the fake control uses for its
        // ports.
        std::int32_t end;
        std::int32_t port;
    };
    // The left square's outer edge is at x 95. A connection reaches 20 units further, to 75, so 76
    // hits and 74 misses; a decorative line reaches 10, to 85, so 86 hits and 84 misses. A begin
    // is taken only from a line that already starts at this point, which rules out the foreign and
    // the free line.
    const Case cases[] = {
        {"a connection's end 19 units out of the left square", {76, 120}, freeConnection, 0, kLeftPort},
        {"a connection's end 21 units out reaches no port", {74, 120}, freeConnection, 0, kNoPort},
        {"a decorative end within 10 units", {86, 120}, decorative, 0, kLeftPort},
        {"a decorative end 11 units out", {84, 120}, decorative, 0, kNoPort},
        {"an end in an exit port", {150, 120}, freeConnection, 0, kNoPort},
        {"an end beside another end", {90, 120}, freeConnection, 0, kLeftPort},
        {"a begin in an entry port", {90, 120}, leaving, 1, kNoPort},
        {"a begin moving to a free port", {120, 90}, leaving, 1, kTopPort},
        {"a begin staying in its exit", {150, 120}, leaving, 1, kRightPort},
        {"a begin not on this point", {120, 90}, foreign, 1, kNoPort},
        {"a free begin", {120, 90}, freeConnection, 1, kNoPort},
        {"an end where its own begin sits", {120, 150}, decorative, 0, kNoPort},
        {"a decorative begin in an entry port", {90, 120}, decorative, 1, kLeftPort},
        {"the centre of the frame", {120, 120}, arriving, 0, kFacingPort},
        {"outside every area", {60, 60}, freeConnection, 0, kNoPort},
    };
    for (const Case& c : cases)
        EXPECT_EQ(point.hitTestPort(c.point, static_cast<std::uint32_t>(c.line), c.end), c.port) << c.what;
}

TEST_F(RoutePointPortsTest, ABranchingPointTakesTheBeginOfAConnectionThatStartsElsewhere) {
    TestRoutePoint& branching = addPoint(kBranchingPointKind, kFrame);
    const std::int32_t line = addLine(-1, -1, false);
    // At the same place the action point above refused the begin of an unattached connection; the
    // branching point accepts it.
    EXPECT_EQ(branching.hitTestPort({120, 90}, static_cast<std::uint32_t>(line), 1), kTopPort);
}

TEST_F(RoutePointPortsTest, InsideAndAwayFromThePortAreasTheWholePointAnswers) {
    TestRoutePoint& point = addPoint(kEndPointKind, {0, 0, 200, 200});
    const auto line = static_cast<std::uint32_t>(addLine(-1, -1, false));
    // The middle of the nearest side is 70 units away along one axis, well beyond any port's
    // reach, so the frame itself answers.
    EXPECT_EQ(point.hitTestPort({30, 30}, line, 0), kFacingPort);
    EXPECT_EQ(point.hitTestPort({199, 199}, line, 0), kFacingPort);
    // The frame's right edge is exclusive: x 199 is still inside and x 200 is not, and y 199 is
    // too far down for the right port's area.
    EXPECT_EQ(point.hitTestPort({200, 199}, line, 0), kNoPort);
}

// The nearest centre wins; at equal distance the port earlier in the order left,
// bottom, right, top, whole point. Points near the bottom-left corner of a small
// frame lie in the areas of the left and the bottom port at once.
TEST_F(RoutePointPortsTest, AtEqualDistanceTheEarlierPortWins) {
    TestRoutePoint& point = addPoint(kEndPointKind, {100, 100, 121, 120});
    const auto line = static_cast<std::uint32_t>(addLine(-1, -1, false));
    // The squares come from the same helper the items use, with the size 5, so the expected
    // distances follow its rounding on this odd-width frame.
    const tavo::Rect leftSquare = handleSquare(kHandleLeftMiddle, {100, 100, 121, 120}, 5);
    const tavo::Rect bottomSquare = handleSquare(kHandleBottomMiddle, {100, 100, 121, 120}, 5);
    const tavo::Point left = leftSquare.center(), bottom = bottomSquare.center();
    // Horizontal plus vertical distance, not the straight line; the two would order some of the
    // points differently.
    const auto distance = [](tavo::Point a, tavo::Point b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); };
    const auto reaches = [](const tavo::Rect& square, tavo::Point p) {
        // The reach of a connection's end, with the left and top limits included and the right and
        // bottom ones excluded.
        return square.left - 20 <= p.x && p.x < square.right + 20 && square.top - 20 <= p.y && p.y < square.bottom + 20;
    };
    int ties = 0, nearer = 0;
    // The scanned area lies left of x 100 and from y 120 down, outside the frame, so the whole
    // point can't win in place of a port.
    for (std::int32_t x = 80; x < 100; ++x)
        for (std::int32_t y = 120; y < 140; ++y) {
            const tavo::Point p{x, y};
            // Points in only one of the two areas have no rival port and say nothing about the
            // choice.
            if (!reaches(leftSquare, p) || !reaches(bottomSquare, p)) continue;
            const std::int32_t dl = distance(p, left), db = distance(p, bottom);
            const std::int32_t expected = dl <= db ? kLeftPort : kBottomPort;
            EXPECT_EQ(point.hitTestPort(p, line, 0), expected) << x << "," << y;
            (dl == db ? ties : nearer) += 1;
        }
    // Both counts must be positive, or the loop could pass without having met a tie or a clear
    // winner.
    EXPECT_GT(ties, 0);
    EXPECT_GT(nearer, 0);
}

TEST_F(RoutePointPortsTest, TheSideTowardsAPointGivesWayToAvailableSides) {
    TestRoutePoint& point = addPoint(kEndPointKind, kFrame);
    struct Case {
        tavo::Point towards;
        std::set<std::int32_t> closed;
        std::int32_t side;
    };
    // Sides are numbered 1 left, 2 top, 3 right and 4 bottom. The larger offset from the centre
    // decides: (0, 121) is 120 to the left and 1 down, so left. Equal offsets go to top or bottom.
    // If bottom is closed, left, right and then top follow; if right is closed, top, bottom and
    // then left. The last one isn't asked whether it is closed, so four closed sides still give
    // left.
    const Case cases[] = {
        {{200, 120}, {}, kRightPort},
        {{0, 121}, {}, kLeftPort},
        {{120, 200}, {}, kBottomPort},
        {{120, 120}, {}, kTopPort},             // the centre counts as top
        {{160, 160}, {}, kBottomPort},          // on the diagonal: top or bottom
        {{80, 80}, {}, kTopPort},
        {{120, 200}, {4}, kLeftPort},           // below a point without a bottom side
        {{120, 200}, {4, 1}, kRightPort},
        {{120, 200}, {4, 1, 3}, kTopPort},      // the opposite side, unasked
        {{200, 120}, {3}, kTopPort},
        {{200, 120}, {3, 2}, kBottomPort},
        {{200, 120}, {1, 2, 3, 4}, kLeftPort},
    };
    for (const Case& c : cases) {
        // Replaces the whole set, so one point can serve all rows.
        point.closedSides = c.closed;
        EXPECT_EQ(point.getSideTowards(c.towards), c.side) << c.towards.x << "," << c.towards.y;
    }
}

TEST_F(RoutePointPortsTest, ANewFrameMarksTheLinesOfBothFramesAndTheAttachedOnes) {
    TestRoutePoint& point = addPoint(kEndPointKind, kFrame);
    const std::int32_t in = addLine(-1, point.getId(), false, 0, kTopPort);
    const std::int32_t out = addLine(point.getId(), -1, true, kBottomPort, 0);
    // Making the point and its lines may have recorded calls of its own, and the count below is
    // for setRect alone.
    host.calls.clear();
    point.setRect({0, 0, 30, 30});
    // The old frame comes first and the new one second: lines near the place the point has left
    // are affected as much as those near its new place.
    EXPECT_EQ(host.markedRects, (std::vector<tavo::Rect>{kFrame, {0, 0, 30, 30}}));
    // Both attached lines go into a single call, the decorative one included.
    EXPECT_EQ(host.count("markLinesForUpdate:" + std::to_string(in) + ";" + std::to_string(out) + ";"), 1u);
    tavo::Rect frame;
    point.getRect(frame);
    EXPECT_EQ(frame, (tavo::Rect{0, 0, 30, 30}));
}

TEST_F(RoutePointPortsTest, RemovingAPointTakesItsOutgoingConnectionsAndFreesTheRest) {
    TestRoutePoint& point = addPoint(kActionPointKind, kFrame);
    TestRoutePoint& other = addPoint(kActionPointKind, {300, 100, 340, 140});
    const std::int32_t id = point.getId();
    // The four lines cover the outcomes. A connection that starts here is removed. One that
    // arrives from another item stays and loses its end. One that arrives with a free begin would
    // be left with no item at all and is removed. A decorative line stays although its other end
    // is free.
    const std::int32_t outgoing = addLine(id, other.getId(), false, 4, 1);
    const std::int32_t incoming = addLine(other.getId(), id, false, 3, 1);
    const std::int32_t incomingFree = addLine(-1, id, false, 0, 2);
    const std::int32_t decorativeOut = addLine(id, -1, true, 3, 0);
    host.calls.clear();
    point.detachLines();
    EXPECT_EQ(host.count("removeItemById:" + std::to_string(outgoing)), 1u);
    EXPECT_EQ(host.count("removeItemById:" + std::to_string(incomingFree)), 1u);
    EXPECT_EQ(host.count("removeItemById:" + std::to_string(incoming)), 0u);
    EXPECT_EQ(host.count("removeItemById:" + std::to_string(decorativeOut)), 0u);
    // The bare name counts removals of whatever id, so no item beyond the two lines above was
    // removed.
    EXPECT_EQ(host.count("removeItemById:"), 2u);
    // The lines that stay are let go of.
    auto incomingModel = tavo::queryInterface<ILineModel>(lineModels[1].get());
    // The models are kept in the order of the addLine calls: index 1 is the incoming connection
    // and index 3 the decorative line. An item id of -1 means a free end.
    EXPECT_EQ(incomingModel->getEndItemId(), -1);
    schemamodel::LineBeginAnchor begin;
    tavo::queryInterface<ILineModel>(lineModels[3].get())->getBeginLink(begin);
    EXPECT_EQ(begin.itemId, -1);
}

// Puts the recording GDI in place of the module's own for the length of a test, so drawing can be
// read back as a list of calls.
class RoutePointOutlineTest : public RoutePointFixture {
  protected:
    void SetUp() override {
        // The pointer is shared by the whole module; without putting it back in TearDown, later
        // tests would draw into the recorder too.
        saved = moduleVirtualGdi;
        moduleVirtualGdi = &gdi;
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        gdi.deleteDC(dc);
        moduleVirtualGdi = saved;
    }
    std::vector<std::string> operations() {
        std::vector<std::string> names;
        for (const auto& call : gdi.displayList(dc)) names.push_back(call.operation);
        return names;
    }

    // The recorder belongs to the process and is shared between tests, so each test reads only the
    // list of the device context it made itself.
    platform::RecordingGdi& gdi = platform::processGdi();
    IVirtualGdi* saved = nullptr;
    pixan::_VDC dc{};
};

TEST_F(RoutePointOutlineTest, TheDragOutlineIsLaidOutForTheShiftedFrameAndTheModelsOutlineRestored) {
    TestRoutePoint& point = addPoint(kEndPointKind, {10, 20, 110, 80});
    std::vector<tavo::Point> before;
    point.getOutline(before);
    // With an empty outline the comparison after the drawing would hold without proving anything.
    ASSERT_FALSE(before.empty());
    ViewScale scale;
    // The last argument is added edge by edge to the frame, giving {15, 25, 115, 85} for the time
    // of the drawing.
    point.drawDragOutline(scale, dc, {0, 0}, {5, 5, 5, 5});
    std::vector<tavo::Point> after;
    point.getOutline(after);
    // The outline was laid out anew for the shifted frame, so it must be put back, or the point
    // would keep the outline of a place it was only dragged over.
    EXPECT_EQ(after, before);
    const auto calls = gdi.displayList(dc);
    std::optional<platform::GdiCall> polygon;
    for (const auto& call : calls)
        if (call.operation == "polygon") polygon = call;
    // Guards the reads of the optional below, which stays empty when no polygon was drawn.
    ASSERT_TRUE(polygon);
    // The end point's outline starts at the frame's top-left corner.
    ASSERT_EQ(polygon->arguments.size(), 11u);  // the count, then x and y of each corner
    // Five corners at two coordinates each, plus the count itself, make the 11 arguments.
    EXPECT_EQ(polygon->arguments.at(0), 5);
    // The left edge 10 shifted by 5; the next argument is the top edge, 20 + 5 = 25.
    EXPECT_EQ(polygon->arguments.at(1), 15);
    EXPECT_EQ(polygon->arguments.at(2), 25);
}

TEST_F(RoutePointOutlineTest, AnEmptyOutlineDrawsNothing) {
    TestRoutePoint& point = addPoint(kEndPointKind);
    point.setOutline({});
    point.drawDragOutline(ViewScale{}, dc, {0, 0}, {1, 1, 1, 1});
    // Nothing at all may be recorded for this context, not just no polygon.
    EXPECT_TRUE(operations().empty());
}

TEST_F(RoutePointPortsTest, AnActionPointHintsAboveAndOverItsPartOthersOverTheFrame) {
    TestRoutePoint& end = addPoint(kEndPointKind, kFrame);
    std::vector<ToolTipArea> areas;
    end.collectToolTipAreas(areas);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].rect, kFrame);
    TestRoutePoint& action = addPoint(kActionPointKind, kFrame);
    // Emptied so that the two areas counted next are the action point's alone.
    areas.clear();
    action.collectToolTipAreas(areas);
    ASSERT_EQ(areas.size(), 2u);
    tavo::Rect part{};
    ViewScale scale;
    action.getPartRect(part, &scale);
    // The upper area has the full width of the frame and stops one unit above the part, so the two
    // areas don't overlap. It comes first in the list.
    EXPECT_EQ(areas[0].rect, (tavo::Rect{kFrame.left, kFrame.top, kFrame.right, part.top - 1}));
    EXPECT_EQ(areas[1].rect, part);
}

}  // namespace
}  // namespace drafel::testing
