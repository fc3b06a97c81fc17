// Port points on the frame and the side that faces a point.
#include "ItemFixture.h"

namespace drafel::testing {
namespace {

// Checks where an item's ports lie on its frame and which side faces a given point. The frame is
// 100 by 40 at the origin, so its centre is (50, 20), and the expected numbers follow from that.
// The facing port joins both halves: the side is chosen from the reference point, and then that
// side's port is returned.
class PortGeometryTest : public ItemFixture {
  protected:
    PortGeometryTest() { point.model->setRect({0, 0, 100, 40}); }
    Element point = addElement(kActionPointKind);
    tavo::Point portPoint(std::int32_t port, tavo::Point reference = kNoReferencePoint, bool exact = false) {
        // No case expects this value, so a point that is never written fails the comparison.
        tavo::Point p{-7, -7};
        return point.item->getPortPoint(p, port, reference, exact);
    }
};

TEST_F(PortGeometryTest, PortsSitOnTheFrameRightAndBottomOnTheLastInnerColumnAndRow) {
    struct Case {
        std::int32_t port;
        bool exact;
        tavo::Point expected;
    };
    // Without the exact flag right and bottom lie one unit inside, at 100 - 1 = 99 and 40 - 1 =
    // 39; with it they lie on 100 and 40. Left and top are the same either way.
    const Case cases[] = {
        {kLeftPort, false, {0, 20}},    {kTopPort, false, {50, 0}},    {kRightPort, false, {99, 20}},
        {kBottomPort, false, {50, 39}}, {kLeftPort, true, {0, 20}},    {kTopPort, true, {50, 0}},
        {kRightPort, true, {100, 20}},  {kBottomPort, true, {50, 40}},
    };
    for (const Case& c : cases) EXPECT_EQ(portPoint(c.port, kNoReferencePoint, c.exact), c.expected) << c.port;
}

TEST_F(PortGeometryTest, TheFacingPortNeedsAReferencePoint) {
    EXPECT_EQ(portPoint(kFacingPort), (tavo::Point{0, 0}));
    // Seen from the centre the point is 250 across and 5 down. 250 x 40 = 10000 exceeds 5 x 100 =
    // 500, so the right port is taken.
    EXPECT_EQ(portPoint(kFacingPort, {300, 25}), (tavo::Point{99, 20}));
    EXPECT_EQ(portPoint(kFacingPort, {50, -100}), (tavo::Point{50, 0}));
    EXPECT_EQ(portPoint(kFacingPort, {50, 100}, true), (tavo::Point{50, 40}));
}

TEST_F(PortGeometryTest, OtherPortsGiveTheOrigin) {
    // A reference point is passed, so the origin comes from the port number and not from a missing
    // reference.
    for (std::int32_t port : {0, 6, 7, -1, 100}) EXPECT_EQ(portPoint(port, {300, 25}), (tavo::Point{0, 0})) << port;
}

TEST_F(PortGeometryTest, ThePointGivenIsTheOneReturned) {
    tavo::Point p;
    EXPECT_EQ(&point.item->getPortPoint(p, kTopPort, kNoReferencePoint, false), &p);
}

TEST_F(PortGeometryTest, TheSideFacingAPointComparesItsSlopeWithTheDiagonal) {
    struct Case {
        tavo::Point at;
        std::int32_t side;
        const char* why;
    };
    // With dx and dy measured from the centre, a horizontal side wins only if |dx| x 40 is
    // strictly greater than |dy| x 100; otherwise dy > 0 gives bottom and the rest top. For (-1,
    // 0) that is 51 x 40 = 2040 against 20 x 100 = 2000, hence left. At the centre both products
    // are 0, hence top.
    const Case cases[] = {
        {{100, 20}, kRightPort, "50 x 40 > 0 x 100"},
        {{50, 60}, kBottomPort, "below the centre"},
        {{100, 40}, kBottomPort, "on the diagonal: 50 x 40 = 20 x 100 counts as bottom"},
        {{0, 0}, kTopPort, "on the other diagonal, above"},
        {{0, 40}, kBottomPort, "lower-left corner"},
        {{-1, 0}, kLeftPort, "just past the diagonal"},
        {{50, 20}, kTopPort, "the centre itself"},
        {{-500, 21}, kLeftPort, "far left"},
        {{101, 40}, kRightPort, "just past the diagonal, right"},
    };
    for (const Case& c : cases) EXPECT_EQ(point.item->getSideTowards(c.at), c.side) << c.why;
}

TEST_F(PortGeometryTest, AnUnboundItemHasAnEmptyFrameAtTheOrigin) {
    SchemaItem* item = nullptr;
    auto holder = newUnboundItem(item);
    tavo::Point p{5, 5};
    // With zero width the inner column is 0 - 1 = -1, so the right port falls outside the empty
    // frame.
    EXPECT_EQ(item->getPortPoint(p, kRightPort, kNoReferencePoint, false), (tavo::Point{-1, 0}));
    EXPECT_EQ(item->getPortPoint(p, kLeftPort, kNoReferencePoint, true), (tavo::Point{0, 0}));
    // Width and height are zero, so both products are 0 and the strict comparison fails: left and
    // right cannot be chosen, however far away the point is.
    EXPECT_EQ(item->getSideTowards({500, 1}), kBottomPort);  // every dy > 0 is bottom
    EXPECT_EQ(item->getSideTowards({500, 0}), kTopPort);
    EXPECT_EQ(item->getSideTowards({-500, -1}), kTopPort);
}

}  // namespace
}  // namespace drafel::testing
