// The action point's band edge: where a press takes it and how far a drag moves it.
#include <gtest/gtest.h>

#include "routepoints/ActionPointBand.h"

namespace drafel::testing {
namespace {

const tavo::Rect kBounds{100, 100, 200, 180};

TEST(ActionPointBand, APressTakesTheEdgeWithinFourUnits) {
    // The edge lies at 100 + 20.
    EXPECT_TRUE(hitsBandEdge(kBounds, 20, {150, 124}));
    EXPECT_FALSE(hitsBandEdge(kBounds, 20, {150, 125}));
    EXPECT_TRUE(hitsBandEdge(kBounds, 20, {150, 115}));
    EXPECT_FALSE(hitsBandEdge(kBounds, 20, {150, 114}));
    EXPECT_TRUE(hitsBandEdge(kBounds, 20, {100, 120}));
    EXPECT_FALSE(hitsBandEdge(kBounds, 20, {200, 120}));
}

TEST(ActionPointBand, ADragKeepsTheBandBetweenItsLimits) {
    struct Case {
        std::int32_t height, dy, border, rectHeight, expected;
    };
    const Case cases[] = {
        {20, 5, 1, 80, 25},    // free movement
        {20, -30, 1, 80, 10},  // up: at least half + 9 (half of 1 rounded up is 1)
        {20, -30, 4, 80, 11},  // half of 4 is 2
        {20, 60, 1, 80, 68},   // down: 2 × half + 10 left above the bottom
        {20, 0, 1, 25, 13},    // too small for both: the upper limit wins
        {20, 0, 1, 8, 0},      // never below zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(draggedBandHeight(c.height, c.dy, c.border, c.rectHeight), c.expected)
            << c.height << " " << c.dy << " " << c.border << " " << c.rectHeight;
}

}  // namespace
}  // namespace drafel::testing
