// The grid settings of the shown schema and the snapping of moved, resized and
// inserted rectangles.
#include <string>

#include "GridFixture.h"
#include "view/GridSnap.h"

namespace drafel::testing {
namespace {

std::string text(const tavo::Rect& r) {
    return '{' + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "}";
}

// snapRectToSteps compares the place before with the place after. An unchanged size means a move:
// left and top are rounded if they moved, and right and bottom follow. Otherwise each moved edge
// is rounded alone, halves going up. In the first row left 9 goes to 8 and top 6, midway between 4
// and 8, to 8; the old size 7 x 5 then gives 15 and 13.
TEST(GridSnapRounding, MovesKeepTheSizeAndResizesRoundEachMovedEdge) {
    const tavo::Size square{4, 4};
    struct Case {
        const char* what;
        tavo::Rect before, after;
        // In the order left, top, right, bottom; an empty {} snaps all four. A move heeds only the
        // first two, so the third row keeps bottom at 11 instead of rounding it to 12.
        SnapEdges edges;
        tavo::Size step;
        // When set, a moved edge goes outward instead of to the nearest multiple: left 6 to 4 and
        // right 13 to 16, where plain rounding gives 8 and 12.
        bool growToCells;
        tavo::Rect expected;
    } const cases[] = {
        {"a move rounds left and top and keeps a size that is no multiple", {0, 0, 7, 5}, {9, 6, 16, 11}, {},
         square, false, {8, 8, 15, 13}},
        {"an edge that did not move stays off the grid", {5, 0, 12, 5}, {5, 6, 12, 11}, {}, square, false,
         {5, 8, 12, 13}},
        {"a move with left and top not to snap", {0, 0, 7, 5}, {9, 6, 16, 11}, {false, false, true, true}, square,
         false, {9, 6, 16, 11}},
        {"a resize goes to the nearest multiples", {0, 0, 8, 10}, {6, 0, 13, 10}, {}, square, false, {8, 0, 12, 10}},
        {"an insertion grows to whole cells", {0, 0, 8, 10}, {6, 0, 13, 10}, {}, square, true, {4, 0, 16, 10}},
        {"a dragged edge that keeps the size is a move", {0, 0, 8, 10}, {5, 0, 13, 10}, {}, square, false,
         {4, 0, 12, 10}},
        {"a resize rounds only the flagged edges", {0, 0, 8, 10}, {6, 3, 13, 14}, {true, false, false, true},
         square, false, {8, 3, 13, 16}},
        {"the vertical step rounds top and bottom", {0, 0, 8, 8}, {0, 4, 8, 17}, {}, {4, 6}, false, {0, 6, 8, 18}},
    };
    for (const Case& c : cases) {
        tavo::Rect rect = c.after;
        snapRectToSteps(c.before, rect, c.edges, c.step, c.growToCells);
        EXPECT_EQ(rect, c.expected) << c.what << ": got " << text(rect);
    }
}

class GridSettingsTest : public GridFixture {};

// With nowhere to keep them, the setters drop their values silently. The getters then differ: the
// size getter overwrites its argument with the empty size, while the single steps answer 4.
TEST_F(GridSettingsTest, WithoutASchemaOrItsViewPropertiesTheGridHasItsDefaults) {
    struct Case {
        const char* what;
        void (*prepare)(FlowchartControl&);
    } const cases[] = {
        {"no schema", [](FlowchartControl& c) { c.flowchartSchema = nullptr; }},
        {"a schema without view properties", [](FlowchartControl& c) { c.flowchartSchema->setExtension(nullptr); }},
    };
    for (const Case& c : cases) {
        // Each row needs a new control, because prepare takes away the schema or its properties
        // for good.
        object = newControl();
        FlowchartControl& fc = control();
        c.prepare(fc);
        fc.setGridStepSize({10, 12});
        fc.setGridEnabled(false);
        fc.setDrawGridMode(3);
        tavo::Size size{7, 7};
        fc.getGridStepSize(size);
        EXPECT_EQ(size, tavo::kEmptySize) << c.what;
        EXPECT_EQ(fc.getGridStepX(), 4) << c.what;
        EXPECT_EQ(fc.getGridStepY(), 4) << c.what;
        EXPECT_TRUE(fc.isGridEnabled()) << c.what;
        EXPECT_EQ(fc.getDrawGridMode(), 0) << c.what;
    }
}

TEST_F(GridSettingsTest, TheSettingsLiveInTheShownSchemasViewProperties) {
    FlowchartControl& c = control();
    c.setGridStepSize({10, 12});
    c.setGridEnabled(false);
    c.setDrawGridMode(2);
    // This local hides the fixture's member of the same name, which still holds the control, so c
    // stays valid.
    tavo::InterfacePtr<IUnknown> object;
    c.flowchartSchema->getViewProperties(object.put());
    auto properties = tavo::queryInterface<IViewProperties>(object.get());
    ASSERT_TRUE(properties);
    tavo::Size step;
    properties->getGridStep(step);
    EXPECT_EQ(step, (tavo::Size{10, 12}));
    EXPECT_FALSE(properties->isGridEnabled());
    EXPECT_EQ(properties->getDrawGridMode(), 2);
    EXPECT_EQ(c.getGridStepX(), 10);
    EXPECT_EQ(c.getGridStepY(), 12);
}

TEST_F(GridSettingsTest, AStepBelowOneIsKeptAsEnteredAndUsedAsOne) {
    FlowchartControl& c = control();
    // The limit of 1 applies when a single step is read, not when the size is stored.
    c.setGridStepSize({0, -3});
    tavo::Size step;
    c.getGridStepSize(step);
    EXPECT_EQ(step, (tavo::Size{0, -3}));
    EXPECT_EQ(c.getGridStepX(), 1);
    EXPECT_EQ(c.getGridStepY(), 1);
    tavo::Rect rect{6, 6, 13, 13};
    c.snapRectToGrid({0, 0, 8, 8}, rect, true, true, true, true);
    EXPECT_EQ(rect, (tavo::Rect{6, 6, 13, 13})) << "every whole unit is on a grid of step 1";
}

class GridSnapTest : public GridFixture {
  protected:
    void SetUp() override {
        GridFixture::SetUp();
        control().setGridStepSize({4, 4});
    }
    // The width shrinks from 8 to 7, so this is a resize in which only left and right moved. With
    // steps of 4 the outcomes can be told apart: {8, 0, 12, 10} rounded, {4, 0, 16, 10} grown, {6,
    // 0, 13, 10} untouched.
    tavo::Rect resized(bool left = true, bool top = true, bool right = true, bool bottom = true) {
        tavo::Rect rect{6, 0, 13, 10};
        control().snapRectToGrid({0, 0, 8, 10}, rect, left, top, right, bottom);
        return rect;
    }
};

TEST_F(GridSnapTest, AltWithoutShiftInvertsSnappingUnlessTheDragLoopReportedIt) {
    const tavo::Rect snapped{8, 0, 12, 10};
    const tavo::Rect free{6, 0, 13, 10};
    struct Case {
        // Snapping is on when gridOn differs from "Alt held, without Shift and without a report".
        // With the grid off, Alt alone therefore snaps, and Alt with Shift does not.
        bool gridOn, alt, shift, dragAlt;
        tavo::Rect expected;
    } const cases[] = {
        {true, false, false, false, snapped}, {true, true, false, false, free},   {true, true, true, false, snapped},
        {true, true, false, true, snapped},   {false, false, false, false, free}, {false, true, false, false, snapped},
        {false, true, true, false, free},
    };
    // The drag loop reports Alt; the next press forgets the report.
    auto reportAlt = [&](bool reported) {
        AnimationRecord alt;
        alt.code = kAnimationEventAlt;
        if (reported)
            control().onAnimationEvent(alt);
        else
            control().drag.clearAltToggle();
    };
    for (const Case& c : cases) {
        control().setGridEnabled(c.gridOn);
        // Report and keys outlast a row, so each is set again even when false; the fourth row's
        // report would otherwise cancel Alt in the sixth.
        reportAlt(c.dragAlt);
        holdKey(VK_MENU, c.alt);
        holdKey(VK_SHIFT, c.shift);
        EXPECT_EQ(resized(), c.expected) << "grid " << c.gridOn << " alt " << c.alt << " shift " << c.shift
                                         << " reported " << c.dragAlt;
    }
}

TEST_F(GridSnapTest, AnInsertionToolGrowsTheRectangleToWholeCells) {
    control().insertion.chooseTool(kDecorationKind);
    EXPECT_EQ(resized(), (tavo::Rect{4, 0, 16, 10}));
    control().insertion.cancel();
    EXPECT_EQ(resized(), (tavo::Rect{8, 0, 12, 10}));
}

TEST_F(GridSnapTest, TheRectangleLandsOnWholeDevicePixelsEvenWithoutSnapping) {
    FlowchartControl& c = control();
    c.setGridEnabled(false);
    c.zoomNumerator = 50;
    // At 50 % one device pixel is two units: 1 and 3 show at pixels 1 and 2.
    tavo::Rect rect{1, 1, 3, 3};
    // 1 / 2 = 0.5 rounds up to pixel 1 and 3 / 2 = 1.5 to pixel 2, which are 2 and 4 in units
    // again.
    c.snapRectToGrid({0, 0, 2, 2}, rect, true, true, true, true);
    EXPECT_EQ(rect, (tavo::Rect{2, 2, 4, 4}));
}

TEST_F(GridSnapTest, SnappingByValueComparesWithThePlaceBeforeThePixelRounding) {
    FlowchartControl& c = control();
    c.zoomNumerator = 50;
    // One rectangle as both arguments: by value the rounding to pixels counts as a
    // move, which is then snapped; by reference the two stay equal and nothing snaps.
    tavo::Rect byValue{1, 1, 3, 3};
    // The pixel rounding gives {2, 2, 4, 4}. Against the copied {1, 1, 3, 3} that is a move, so
    // left 2, midway between 0 and 4, goes to 4, and the kept size of 2 puts right at 6.
    c.snapToGridByValue(byValue, byValue, true, true, true, true);
    EXPECT_EQ(byValue, (tavo::Rect{4, 4, 6, 6}));
    tavo::Rect byReference{1, 1, 3, 3};
    c.snapRectToGrid(byReference, byReference, true, true, true, true);
    EXPECT_EQ(byReference, (tavo::Rect{2, 2, 4, 4}));
}

}  // namespace
}  // namespace drafel::testing
