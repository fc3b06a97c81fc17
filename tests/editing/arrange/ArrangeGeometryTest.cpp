// The arithmetic of align, same size, schema centring and distribution.
#include <gtest/gtest.h>

#include <vector>

#include "editing/arrange/ArrangeGeometry.h"

namespace drafel::testing {
namespace {

// Exercises the integer arithmetic of arranging on literal rectangles, with no control or fixture
// behind it. Aligning and resizing change the rectangle passed in, while the schema offset, the
// distribution gap and the placement come back as results. A distribution is two steps:
// distributionGap yields one gap for the whole row or column, and placeAfterPrevious then puts a
// rectangle that far behind its predecessor. Halves and averages are whole numbers, so the odd
// sizes and negative coordinates pin the rounding.
TEST(ArrangeGeometry, AlignKeepsTheSizeAndTheHorizontalModeHidesTheVerticalOne) {
    const tavo::Rect reference{100, 50, 200, 90};
    struct AlignCase {
        std::int32_t flags;
        tavo::Rect expected;
    };
    const tavo::Rect shape{40, 10, 70, 30};
    // The shape is 30 wide and 20 high. Right gives left = 200 - 30 = 170, centre x gives 150 - 15
    // = 135, and bottom gives top = 90 - 20 = 70.
    const AlignCase cases[] = {
        {align::kLeft, {100, 10, 130, 30}},
        {align::kRight, {170, 10, 200, 30}},
        {align::kCentreX, {135, 10, 165, 30}},
        {align::kTop, {40, 50, 70, 70}},
        {align::kBottom, {40, 70, 70, 90}},
        {align::kCentreY, {40, 60, 70, 80}},
        {align::kLeft | align::kBottom, {100, 10, 130, 30}},
    };
    for (const AlignCase& c : cases) {
        tavo::Rect rect = shape;
        EXPECT_TRUE(alignRectToReference(reference, rect, c.flags)) << "flags " << c.flags;
        EXPECT_EQ(rect, c.expected) << "flags " << c.flags;
    }
    tavo::Rect untouched = shape;
    // A schema flag is no alignment to a reference: the call reports false and must leave the
    // rectangle as it was.
    EXPECT_FALSE(alignRectToReference(reference, untouched, align::kSchemaCentreX));
    EXPECT_EQ(untouched, shape);
}

TEST(ArrangeGeometry, CentresTakeTheHalfWidthTruncatedTowardZero) {
    // The reference's centre x is 51; a width of 15 gives 51 - 7.
    tavo::Rect rect{0, 0, 15, 10};
    alignRectToReference({2, 0, 100, 10}, rect, align::kCentreX);
    EXPECT_EQ(rect.left, 44);
    EXPECT_EQ(rect.width(), 15);
    tavo::Rect above{0, -40, 10, -25};
    alignRectToReference({0, -21, 10, -10}, above, align::kCentreY);
    // The centre is -21 + 11 / 2 = -16. Halving the edge sum, -31 / 2, would truncate to -15 and
    // shift the result by one.
    EXPECT_EQ(above.top, -16 - 7);
}

TEST(ArrangeGeometry, SameSizeMovesOnlyTheRightAndBottomEdgesToAtLeastTwenty) {
    const tavo::Size reference = sameSizeReference({0, 0, 10, 30});
    EXPECT_EQ(reference, (tavo::Size{20, 30}));
    struct SizeCase {
        std::int32_t flags;
        tavo::Rect expected;
        std::int32_t dx;
        std::int32_t dy;
    };
    const SizeCase cases[] = {{samesize::kWidth, {5, 7, 25, 57}, -20, 0},
                              {samesize::kHeight, {5, 7, 45, 37}, 0, -20},
                              {samesize::kBoth, {5, 7, 25, 37}, -20, -20}};
    for (const SizeCase& c : cases) {
        tavo::Rect rect{5, 7, 45, 57};
        // The 99s show that both deltas are written, the one of the unchanged axis as 0. A delta
        // is new size minus old, here 20 - 40 = -20.
        std::int32_t dx = 99;
        std::int32_t dy = 99;
        resizeToReferenceSize(reference, rect, c.flags, dx, dy);
        EXPECT_EQ(rect, c.expected) << "flags " << c.flags;
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
    }
}

TEST(ArrangeGeometry, SchemaCentringMovesAlongItsOwnAxisOnly) {
    const tavo::Rect bounds{10, 20, 31, 41};  // centre (20, 30)
    const tavo::Size extent{101, 81};         // halves 50 and 40
    EXPECT_EQ(schemaCentreOffset(bounds, extent, align::kSchemaCentreX), (tavo::Point{30, 0}));
    EXPECT_EQ(schemaCentreOffset(bounds, extent, align::kSchemaCentreY), (tavo::Point{0, 10}));
    EXPECT_EQ(schemaCentreOffset(bounds, extent, align::kLeft), (tavo::Point{0, 0}));
}

TEST(ArrangeGeometry, TheGapIsTheSumOfTheGapsTruncatedAndOverlapsCountNegative) {
    // The gaps are 5 and 65, so 70 / 2 = 35.
    EXPECT_EQ(distributionGap({{0, 0, 10, 10}, {15, 0, 35, 10}, {100, 0, 110, 10}}, true), 35);
    // Gaps of 2 and 5 sum to 7: 3 each, the remainder dropped.
    EXPECT_EQ(distributionGap({{0, 0, 10, 10}, {12, 0, 20, 10}, {25, 0, 30, 10}}, true), 3);
    // The overlaps are 5 and 6: -11 / 2 truncates to -5.
    EXPECT_EQ(distributionGap({{0, 0, 10, 10}, {0, 5, 10, 15}, {0, 9, 10, 12}}, false), -5);
    // -10 - 10 - 5 over three: -8, truncated toward zero.
    EXPECT_EQ(distributionGap({{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 5, 10, 6}}, false), -8);
    // One rectangle has no gap to divide by, so the answer is 0.
    EXPECT_EQ(distributionGap({{0, 0, 10, 10}}, true), 0);
    // Left becomes 10 + 35 = 45 and the width of 20 is kept; the other axis does not move.
    EXPECT_EQ(placeAfterPrevious({0, 0, 10, 10}, {15, 3, 35, 13}, 35, true), (tavo::Rect{45, 3, 65, 13}));
    EXPECT_EQ(placeAfterPrevious({0, 0, 10, 10}, {15, 30, 35, 40}, 4, false), (tavo::Rect{15, 14, 35, 24}));
}

}  // namespace
}  // namespace drafel::testing
