// The switch point's layout: bands, title area, ports and the transition under a
// point, on the rectangle (100, 100)-(180, 200) with three transitions and a border
// line one unit wide.
#include <gtest/gtest.h>

#include "routepoints/SwitchPointLayout.h"

namespace drafel::testing {
namespace {

const tavo::Rect kFrame{100, 100, 180, 200};

TEST(SwitchPointLayout, BandsShareOneRowAndKeepClearOfTheBorder) {
    EXPECT_EQ(transitionBandRect(kFrame, 0, 3, 1), (tavo::Rect{101, 145, 179, 164}));
    EXPECT_EQ(transitionBandRect(kFrame, 1, 3, 1), (tavo::Rect{101, 163, 179, 182}));
    EXPECT_EQ(transitionBandRect(kFrame, 2, 3, 1), (tavo::Rect{101, 181, 179, 200}));
    // A wider border pushes the bands in: full width on the left, half on the right.
    EXPECT_EQ(transitionBandRect(kFrame, 2, 3, 5), (tavo::Rect{103, 179, 177, 198}));
}

TEST(SwitchPointLayout, AnIndexOutsideTheTransitionsHasNoBand) {
    for (std::int32_t index : {-1, 3, 7}) EXPECT_EQ(transitionBandRect(kFrame, index, 3, 1), tavo::Rect{}) << index;
    EXPECT_EQ(transitionBandRect(kFrame, 0, 0, 1), tavo::Rect{});
}

TEST(SwitchPointLayout, BandsScaleWithTheViewScale) {
    ViewScale doubled;
    doubled.zoomPercent = 200;
    EXPECT_EQ(lengthScalePercent(doubled), 200);
    // The rectangle maps to (200, 200)-(360, 400); a band is 36 pixels, the border's
    // half-width two.
    EXPECT_EQ(transitionBandRect(kFrame, 2, 3, 1, doubled), (tavo::Rect{201, 362, 358, 399}));
    ViewScale print;
    print.printMode = true;
    print.printFactor = 625;
    print.printPercent = 40;
    EXPECT_EQ(lengthScalePercent(print), 250);
}

TEST(SwitchPointLayout, TheTitleAreaIsAboveTheBands) {
    EXPECT_EQ(switchTitleArea(kFrame, 3), (tavo::Rect{100, 100, 180, 146}));
    EXPECT_EQ(switchTitleArea(kFrame, 0), kFrame);
}

TEST(SwitchPointLayout, PortPoints) {
    struct Case {
        std::int32_t port;
        bool exact;
        tavo::Point point;
    };
    const Case cases[] = {
        {1, false, {100, 123}}, {2, false, {140, 100}}, {3, false, {179, 123}}, {3, true, {180, 123}},
        {4, false, {140, 145}}, {6, false, {100, 154}}, {7, false, {179, 154}}, {10, false, {100, 190}},
        {11, false, {179, 190}}, {12, false, {0, 0}},   {5, false, {0, 0}},     {0, false, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(switchPortPoint(kFrame, 3, 1, c.port, c.exact), c.point) << c.port << (c.exact ? " exact" : "");
}

TEST(SwitchPointLayout, TheTransitionUnderAPointIsTheFirstWhoseBandHoldsIt) {
    EXPECT_EQ(transitionAtPoint(kFrame, 3, 1, {140, 150}), 0);
    // The shared row belongs to the earlier band.
    EXPECT_EQ(transitionAtPoint(kFrame, 3, 1, {140, 163}), 0);
    EXPECT_EQ(transitionAtPoint(kFrame, 3, 1, {140, 164}), 1);
    EXPECT_EQ(transitionAtPoint(kFrame, 3, 1, {140, 199}), 2);
    EXPECT_EQ(transitionAtPoint(kFrame, 3, 1, {140, 130}), -1);
    EXPECT_EQ(transitionAtPoint(kFrame, 3, 1, {179, 150}), -1);
}

TEST(SwitchPointLayout, PortsBelongToTheirTransition) {
    EXPECT_EQ(transitionOfPort(6), 0);
    EXPECT_EQ(transitionOfPort(7), 0);
    EXPECT_EQ(transitionOfPort(9), 1);
    for (std::int32_t port : {0, 1, 4, 5}) EXPECT_EQ(transitionOfPort(port), -1) << port;
}

}  // namespace
}  // namespace drafel::testing
