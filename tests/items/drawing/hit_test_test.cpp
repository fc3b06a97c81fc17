// Handle squares, hit codes and the frame geometry of the item base.
#include "drawing_test_support.h"
#include "schemamodel/item_interfaces.h"

namespace drafel::testing {
namespace {

class HitTestTest : public FramedItemTest {};

// Around kFrame {100, 200, 160, 240}, margin 5: the middle squares start at
// L - m + (w + m) / 2 = 95 + 32 and T - m + (h + m) / 2 = 195 + 22.
TEST_F(HitTestTest, HandleSquaresLieJustOutsideTheFrame) {
    // Handles 0 to 3 are the corners clockwise from the top left, and 4 to 7 the sides from the
    // top, again clockwise. Hit codes are numbered differently, row by row, so a handle index
    // cannot be turned into a code by adding one.
    const tavo::Rect expected[8] = {
        {95, 195, 100, 200},  {160, 195, 165, 200}, {160, 240, 165, 245}, {95, 240, 100, 245},
        {127, 195, 132, 200}, {160, 217, 165, 222}, {127, 240, 132, 245}, {95, 217, 100, 222},
    };
    for (std::int32_t handle = 0; handle < 8; ++handle) {
        tavo::Rect square{};
        EXPECT_EQ(item().getHandleRect(handle, square, kFrame), expected[handle]) << "handle " << handle;
        tavo::Rect fromInverted{};
        // The frame's edges are swapped on both axes. The same squares must come back, so the
        // edges are put in order before the width and height enter the formula.
        EXPECT_EQ(item().getHandleRect(handle, fromInverted, tavo::Rect{160, 240, 100, 200}), expected[handle])
            << "handle " << handle << " of the inverted frame";
    }
}

TEST_F(HitTestTest, AHandleOfAZeroWidthFrameStartsAtTheEdgeOrOneMarginLeftOfIt) {
    const tavo::Rect line{100, 200, 100, 240};
    // With width 0 the middle squares start at 100 - 5 + (0 + 5) / 2 = 97, between the left ones
    // at 95 and the right ones at 100.
    const std::int32_t expectedLeft[8] = {95, 100, 100, 95, 97, 100, 97, 95};
    for (std::int32_t handle = 0; handle < 8; ++handle) {
        tavo::Rect square{};
        EXPECT_EQ(item().getHandleRect(handle, square, line).left, expectedLeft[handle]) << "handle " << handle;
    }
}

struct HitCase {
    tavo::Point point;
    std::int32_t unselected;       // hitTest and, for handles, hitTestFrame
    std::int32_t selected;         // hitTest of the selected item
    std::int32_t frameUnselected;  // hitTestFrame
    std::int32_t frameSelected;
    const char* what;
};

// Frame, squares and margin band leave out their right and bottom edges: x = 159 is still body,
// 160 is not, and the band ends before 165. Since hitTestFrame answers 0 on the body, a 9 from it
// means the band alone. The point (160, 219) scores 5 because the right square begins exactly at
// 160.
const HitCase kHitCases[] = {
    {{95, 195}, 1, 1, 1, 1, "top-left square, its first pixel"},
    {{99, 199}, 1, 1, 1, 1, "top-left square, its last pixel"},
    {{127, 195}, 2, 2, 2, 2, "top square"},
    {{162, 197}, 3, 3, 3, 3, "top-right square"},
    {{97, 219}, 4, 4, 4, 4, "left square"},
    {{160, 219}, 5, 5, 5, 5, "on the right edge, at the right handle's height"},
    {{97, 242}, 6, 6, 6, 6, "bottom-left square"},
    {{130, 240}, 7, 7, 7, 7, "on the bottom edge, below the middle"},
    {{164, 244}, 8, 8, 8, 8, "bottom-right square, its last pixel"},
    {{100, 200}, 9, 9, 0, 0, "the frame's first pixel"},
    {{130, 220}, 9, 9, 0, 0, "the middle of the body"},
    {{159, 239}, 9, 9, 0, 0, "the frame's last pixel"},
    {{160, 230}, 0, 9, 0, 9, "on the right edge between handles: outside the frame"},
    {{100, 199}, 0, 9, 0, 9, "above the frame, between handles"},
    {{96, 230}, 0, 9, 0, 9, "in the left margin band"},
    {{164, 230}, 0, 9, 0, 9, "the margin band's last column"},
    {{165, 230}, 0, 0, 0, 0, "just right of the margin band"},
    {{94, 220}, 0, 0, 0, 0, "just left of the margin band"},
    {{130, 245}, 0, 0, 0, 0, "just below the margin band"},
    {{130, 100}, 0, 0, 0, 0, "far away"},
};

TEST_F(HitTestTest, EveryPointAnswersItsCodeByBothTestsSelectedAndNot) {
    for (const HitCase& c : kHitCases) {
        // The previous round left the item selected, and the first two checks need it unselected.
        host.selectedIds.clear();
        EXPECT_EQ(item().hitTest(pixan::_VDC{}, c.point), c.unselected) << c.what << " " << c.point;
        EXPECT_EQ(item().hitTestFrame(pixan::_VDC{}, c.point), c.frameUnselected) << c.what << " " << c.point;
        select();
        EXPECT_EQ(item().hitTest(pixan::_VDC{}, c.point), c.selected) << c.what << " " << c.point << ", selected";
        EXPECT_EQ(item().hitTestFrame(pixan::_VDC{}, c.point), c.frameSelected)
            << c.what << " " << c.point << ", selected";
    }
}

TEST_F(HitTestTest, OnANarrowFrameTheCornerSquaresWinOverTheMiddleOnes) {
    model().setRect({100, 200, 100, 240});
    // The top square [97, 102) overlaps both top corners; left and right only touch.
    EXPECT_EQ(item().hitTest(pixan::_VDC{}, {98, 197}), kHitTopLeft);
    // The point (98, 197) lies in the top-left square [95, 100) and in the top one; (101, 197)
    // lies in the top one and in the top-right square [100, 105). In both the corner has to be
    // tested first.
    EXPECT_EQ(item().hitTest(pixan::_VDC{}, {101, 197}), kHitTopRight);
    // The left square ends before 100 and the right one starts there, so neighbouring pixels
    // answer differently without any overlap.
    EXPECT_EQ(item().hitTest(pixan::_VDC{}, {99, 219}), kHitLeft);
    EXPECT_EQ(item().hitTest(pixan::_VDC{}, {100, 219}), kHitRight);
}

TEST_F(HitTestTest, AnItemWithoutAnOwnerCountsAsNotSelected) {
    // Selecting first shows that the selection is known through the owner: the id is still in the
    // host's list, but the item can no longer ask. Handle squares need no owner and go on
    // answering.
    select();
    item().setOwner(nullptr);
    EXPECT_EQ(item().hitTest(pixan::_VDC{}, {96, 230}), kHitNothing);
    EXPECT_EQ(item().hitTestFrame(pixan::_VDC{}, {96, 230}), kHitNothing);
    EXPECT_EQ(item().hitTest(pixan::_VDC{}, {97, 219}), kHitLeft);
}

TEST_F(HitTestTest, HitTestExClearsItsFlagAndAnswersAsHitTest) {
    // Starts true so that the clearing can be seen.
    bool flag = true;
    EXPECT_EQ(item().hitTestEx(pixan::_VDC{}, {164, 244}, flag), kHitBottomRight);
    EXPECT_FALSE(flag);
}

// A line's model counts only its segments as body: a point inside its frame but
// off the diagonal is no body, and only a selected item answers for it.
TEST_F(HitTestTest, InsideTheFrameOffTheBodyOnlyASelectedItemAnswers) {
    Element diagonal = addElement(kLineKind);
    ASSERT_TRUE(diagonal.model);
    diagonal.model->setRect({0, 0, 100, 100});
    auto line = tavo::queryInterface<ILineModel>(diagonal.model.get());
    ASSERT_TRUE(line);
    // The frame alone does not give the line a body; the two end points do. The point (80, 20) is
    // about 42 units from the diagonal, well clear of it.
    line->setPoints({{0, 0}, {100, 100}});
    // This local hides the fixture's item(), so the checks below concern the line and not the
    // route point.
    SchemaItem& item = *diagonal.item;
    item.setOwner(&host);
    const tavo::Point offBody{80, 20};
    const tavo::Point onBody{50, 50};

    EXPECT_EQ(item.hitTest(pixan::_VDC{}, offBody), kHitNothing);
    EXPECT_EQ(item.hitTestFrame(pixan::_VDC{}, offBody), kHitNothing);
    EXPECT_EQ(item.hitTest(pixan::_VDC{}, onBody), kHitBody);
    host.selectedIds = {static_cast<std::uint32_t>(item.getId())};
    EXPECT_EQ(item.hitTest(pixan::_VDC{}, offBody), kHitBody);
    // The two tests divide the frame between them: hitTestFrame answers for a selected item where
    // its body is not, and answers nothing on the body itself.
    EXPECT_EQ(item.hitTestFrame(pixan::_VDC{}, offBody), kHitBody);
    EXPECT_EQ(item.hitTestFrame(pixan::_VDC{}, onBody), kHitNothing);
}

TEST_F(HitTestTest, AnUnboundItemHasItsHandlesAroundAnEmptyFrameAtTheOrigin) {
    SchemaItem* unbound = nullptr;
    auto keep = newUnboundItem(unbound);
    EXPECT_EQ(unbound->hitTest(pixan::_VDC{}, {-5, -5}), kHitTopLeft);
    // Around {0, 0, 0, 0} the origin falls in the right, bottom and bottom-right squares at once,
    // and the corner wins as on a narrow frame.
    EXPECT_EQ(unbound->hitTest(pixan::_VDC{}, {0, 0}), kHitBottomRight);
    EXPECT_EQ(unbound->hitTest(pixan::_VDC{}, {10, 10}), kHitNothing);
    EXPECT_FALSE(unbound->intersectsRect(pixan::_VDC{}, {-100, -100, 100, 100}));
    // Starts with other values, so handing the argument back unchanged would fail.
    tavo::Rect area{1, 2, 3, 4};
    EXPECT_EQ(unbound->getPartRect(area, nullptr), tavo::Rect{});
}

TEST_F(HitTestTest, ResizeByAddsTheDeltaToEachEdgeWithoutLimits) {
    // The four numbers go to left, top, right and bottom separately, so -10 and 10 widen the frame
    // from 60 to 80. The second call starts from that result: 170 - 100 = 70 puts the right edge
    // left of 90.
    item().resizeBy({}, {-10, 0, 10, 0});
    tavo::Rect frame{};
    model().getRect(frame);
    EXPECT_EQ(frame, (tavo::Rect{90, 200, 170, 240}));
    // Neither a minimum size nor normalisation applies here.
    item().resizeBy({}, {0, 5, -100, -45});
    model().getRect(frame);
    EXPECT_EQ(frame, (tavo::Rect{90, 205, 70, 195}));
}

TEST_F(HitTestTest, ThePartRectIsTheModelsTitleAreaMappedByTheViewScale) {
    ViewScale scale = screenScale(200);
    // The scroll is taken off after zooming, in device pixels: 100 * 2 - 10 = 190 and 200 * 2 - 20
    // = 380. Taken off before, it would give 180 for the left edge.
    scale.scrollOrigin = {10, 20};
    tavo::Rect area{};
    EXPECT_EQ(item().getPartRect(area, &scale), (tavo::Rect{190, 380, 310, 460}));
    // Without a scale the area stays in model units, and for this item it is the whole frame.
    EXPECT_EQ(item().getPartRect(area, nullptr), kFrame);
}

TEST_F(HitTestTest, FrameAccessAnswersTrueAndTheMinimumIs20By20) {
    tavo::Rect frame{};
    EXPECT_TRUE(item().getFrameRect(frame));
    EXPECT_EQ(frame, kFrame);
    EXPECT_TRUE(item().setFrameRect({0, 0, 30, 30}));
    // Read from the model rather than the item, to show that the new frame was written through.
    model().getRect(frame);
    EXPECT_EQ(frame, (tavo::Rect{0, 0, 30, 30}));
    tavo::Size minimum{};
    // The item reports this minimum but does not apply it in resizeBy, as the test above shows; a
    // caller that wants the limit has to enforce it.
    item().getMinimumSize(minimum);
    EXPECT_EQ(minimum.cx, 20);
    EXPECT_EQ(minimum.cy, 20);
}

}  // namespace
}  // namespace drafel::testing
