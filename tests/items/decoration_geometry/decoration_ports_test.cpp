// The port a decorative line's end takes on a decoration. For the frame
// {0, 0, 20, 20} the side handle squares (5 × 5, just outside the frame) are
// left {-5, 7, 0, 12}, bottom {7, 20, 12, 25}, right {20, 7, 25, 12} and top
// {7, -5, 12, 0}, with centres (-3, 9), (9, 22), (22, 9) and (9, -3); each counts
// 10 beyond its square. The body's centre is (10, 10).
#include "items/DecorationPorts.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "geometry_test_support.h"

namespace {

using namespace drafel;
using tavo::Point;
using tavo::Rect;

constexpr Rect kFrame{0, 0, 20, 20};

PortTakenTest takenPorts(std::set<std::int32_t> ports) {
    return [ports](std::int32_t port) { return ports.count(port) != 0; };
}

struct PortCase {
    Point point;
    std::set<std::int32_t> taken;
    std::int32_t expected;
};

TEST(DecorationPortsTest, TheNearestFreeCandidateHoldingThePointWins) {
    const PortCase cases[] = {
        {{-15, 9}, {}, kPortLeft},     // the left area's first column
        {{-16, 9}, {}, kPortNone},
        {{34, 9}, {}, kPortRight},
        {{35, 9}, {}, kPortNone},      // right edges are outside
        {{9, -15}, {}, kPortTop},
        {{9, 34}, {}, kPortBottom},
        {{9, 9}, {}, kPortBody},       // 2 from the centre, 12 from the left and top squares
        {{2, 9}, {}, kPortLeft},       // 5 from the left square, 9 from the centre
        {{20, 9}, {}, kPortRight},     // the frame's right edge is outside the body
        {{10, 20}, {}, kPortBottom},   // and so is its bottom edge
        // (3, 3) is 12 from both the left and the top square and 14 from the centre:
        // the earlier area wins a tie, a taken port gives way to the next.
        {{3, 3}, {}, kPortLeft},
        {{3, 3}, {kPortLeft}, kPortTop},
        {{3, 3}, {kPortLeft, kPortTop}, kPortBody},
        {{3, 3}, {kPortLeft, kPortTop, kPortBody}, kPortNone},
        {{9, 9}, {kPortBody}, kPortLeft},
    };
    for (const PortCase& c : cases)
        EXPECT_EQ(decorationPortAt(kFrame, c.point, takenPorts(c.taken)), c.expected) << c.point;
}

TEST(DecorationPortsTest, OnlyCandidatesHoldingThePointAreAskedWhetherTheyAreTaken) {
    std::vector<std::int32_t> asked;
    const auto record = [&](std::int32_t port) {
        asked.push_back(port);
        return false;
    };
    EXPECT_EQ(decorationPortAt(kFrame, {3, 3}, record), kPortLeft);
    EXPECT_EQ(asked, (std::vector<std::int32_t>{kPortLeft, kPortTop, kPortBody}));
    EXPECT_EQ(decorationPortAt(kFrame, {10, 10}, nullptr), kPortBody) << "no test: nothing is taken";
}

TEST(DecorationPortsTest, SideSquaresFollowTheNormalisedFrameAndItsHalvedMiddle) {
    // Width 101: the middle squares start at -5 + 106 / 2 = 48, centred at 50.
    const Rect wide{0, 0, 101, 40};
    EXPECT_EQ(decorationPortAt(wide, {50, -10}, nullptr), kPortTop);
    EXPECT_EQ(decorationPortAt(wide, {50, -16}, nullptr), kPortNone) << "above the top area";
    EXPECT_EQ(decorationPortAt(wide, {37, -10}, nullptr), kPortNone) << "left of the top area";
    EXPECT_EQ(decorationPortAt(wide, {38, -10}, nullptr), kPortTop);
    // An inverted frame has the same side squares and no body.
    EXPECT_EQ(decorationPortAt({0, 0, 60, 60}, {30, 30}, nullptr), kPortBody);
    const Rect inverted{60, 60, 0, 0};
    EXPECT_EQ(decorationPortAt(inverted, {-15, 29}, nullptr), kPortLeft);
    EXPECT_EQ(decorationPortAt(inverted, {30, 30}, nullptr), kPortNone);
    // Negative coordinates: left square {-105, -83, -100, -78}.
    const Rect negative{-100, -100, -60, -60};
    EXPECT_EQ(decorationPortAt(negative, {-115, -86}, nullptr), kPortLeft);
    EXPECT_EQ(decorationPortAt(negative, {-116, -86}, nullptr), kPortNone);
    EXPECT_EQ(decorationPortAt(negative, {-80, -80}, nullptr), kPortBody);
}

}  // namespace
