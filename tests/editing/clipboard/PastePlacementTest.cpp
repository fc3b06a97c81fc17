// Where pasted items land in the view: the scroll difference, the pull back into the
// client area on each axis, and the grid rounding.
#include <gtest/gtest.h>

#include "editing/clipboard/PastePlacement.h"

namespace drafel {
namespace {

// Feeds the placement functions plain numbers, with no control or clipboard involved. pasteOffset
// goes through a table of views, while offsetOnGrid and movedBy are checked at their edge values.
TEST(PastePlacementTest, TheOffsetKeepsThePlaceInTheViewAndPullsBackWhatSticksOutRightOrBelow) {
    const tavo::Size client{400, 300};
    // For the oversized rectangle the pull back stops where its left and top meet the view's: -50
    // + 80 = 30 and 10 + 10 = 20, the scroll position. At 200 % the client width of 400 holds 200
    // units, so a right edge at 250 moves by -50.
    const struct {
        const char* what;
        tavo::Rect pasted;
        tavo::Point copiedScroll;
        tavo::Point scroll;
        std::int32_t zoom;
        tavo::Point offset;
    } cases[] = {
        {"inside the view", {40, 40, 100, 80}, {0, 0}, {0, 0}, 100, {0, 0}},
        {"scrolled down by 200", {40, 40, 100, 80}, {0, 0}, {0, 200}, 100, {0, 200}},
        {"wider and higher than the view", {-50, 10, 500, 400}, {0, 0}, {30, 20}, 100, {80, 10}},
        {"sticking out right and below", {350, 250, 450, 350}, {0, 0}, {0, 0}, 100, {-50, -50}},
        {"sticking out left and above stays", {-30, -20, 50, 40}, {0, 0}, {0, 0}, 100, {0, 0}},
        {"at 200 % the view holds half as much", {150, 10, 250, 50}, {0, 0}, {0, 0}, 200, {-50, 0}},
    };
    for (const auto& c : cases) {
        WindowMapping mapping;
        mapping.zoomPercent = c.zoom;
        mapping.scrollPos = c.scroll;
        const tavo::Point offset = pasteOffset(c.pasted, c.copiedScroll, mapping, client);
        EXPECT_EQ(offset.x, c.offset.x) << c.what;
        EXPECT_EQ(offset.y, c.offset.y) << c.what;
    }
}

TEST(PastePlacementTest, TheGridRoundsHalvesAwayFromZeroAndCoordinatesStopAtTheRangeEnds) {
    // 8 is half of 16 and -6 is half of -12, so both go outward; 7 is under half of 16 and goes to
    // 0.
    EXPECT_EQ(offsetOnGrid({8, -6}, {16, 12}).x, 16);
    EXPECT_EQ(offsetOnGrid({8, -6}, {16, 12}).y, -12);
    EXPECT_EQ(offsetOnGrid({7, 5}, {16, 12}).x, 0);
    EXPECT_EQ(offsetOnGrid({7, 5}, {0, 0}).x, 7) << "a step below 1 counts as 1";
    // Adding 10 to INT32_MAX - 5 would overflow, so left stops at the maximum, while top has room
    // and becomes -10.
    const tavo::Rect moved = movedBy({INT32_MAX - 5, 0, INT32_MAX, 10}, {10, -10});
    EXPECT_EQ(moved.left, INT32_MAX);
    EXPECT_EQ(moved.top, -10);
}

}  // namespace
}  // namespace drafel
