/*
 * Checks when a window's paint handler runs, with which rectangle and into which device.
 * Invalidations gather in an update area until something asks for a paint: a direct update, a
 * redraw flag, the pending-paint pass, the clock or the input loop. The handler records the
 * rectangle and device it was given, and the paint empties the area. Rendering into a caller's
 * device uses the same handler but leaves the area alone.
 */
#include "gdi/recording_gdi.h"
#include "pelta_test_support.h"

namespace pelta_test {
namespace {

class Painting : public PeltaTest {
  protected:
    void SetUp() override {
        PeltaTest::SetUp();
        // The client area is 400 by 300, from 500 - 100 and 350 - 50; the rectangles in the tests
        // are relative to its corner. The first paint is taken and forgotten here so that index 0
        // is a test's own paint.
        ASSERT_TRUE(window.open({100, 50, 500, 350}));
        window.UpdateWindow();  // the first paint every new window gets
        window.paintedRects.clear();
    }

    TestWindow window{"w", journal};
};

TEST_F(Painting, PaintsOnDemandOnceWithTheUnionOfWhatWasInvalidated) {
    const RECT a{10, 10, 50, 40};
    const RECT b{30, 20, 90, 60};
    // The two areas merge into their bounding rectangle: the smaller left and top, 10 and 10, and
    // the larger right and bottom, 90 and 60.
    window.InvalidateRect(&a);
    window.InvalidateRect(&b);
    EXPECT_TRUE(window.paintedRects.empty());  // nothing paints before it is asked for

    window.UpdateWindow();
    ASSERT_EQ(window.paintedRects.size(), 1u);
    EXPECT_EQ(window.paintedRects[0], (RECT{10, 10, 90, 60}));
    window.UpdateWindow();
    EXPECT_EQ(window.paintedRects.size(), 1u);  // validated by the paint
    EXPECT_FALSE(window.needsPaint());
}

TEST_F(Painting, InvalidationIsClippedToTheClientArea) {
    const RECT outside{-20, 280, 50, 400};
    window.InvalidateRect(&outside);
    // Wholly outside, so it must add nothing. Merged unclipped, it would stretch the result to the
    // far corner of the client area.
    const RECT beyond{500, 500, 600, 600};
    window.InvalidateRect(&beyond);
    window.UpdateWindow();
    ASSERT_EQ(window.paintedRects.size(), 1u);
    EXPECT_EQ(window.paintedRects[0], (RECT{0, 280, 50, 300}));
}

TEST_F(Painting, RedrawFlagsInvalidateValidateAndPaintAtOnce) {
    const RECT band{0, 0, 400, 100};
    window.TqRedrawWindow(nullptr, {}, RDW_INVALIDATE);
    window.TqRedrawWindow(&band, {}, RDW_VALIDATE);  // what is left is still one rectangle
    RECT left;
    EXPECT_TRUE(window.GetUpdateRect(&left));
    EXPECT_EQ(left, (RECT{0, 100, 400, 300}));

    window.TqRedrawWindow(nullptr, {}, RDW_VALIDATE);
    EXPECT_FALSE(window.needsPaint());
    // RDW_INTERNALPAINT asks for a paint although the area is empty, so the handler runs once with
    // an empty rectangle.
    window.TqRedrawWindow(nullptr, {}, RDW_INTERNALPAINT | RDW_UPDATENOW);  // a paint with nothing invalid
    ASSERT_EQ(window.paintedRects.size(), 1u);
    EXPECT_EQ(window.paintedRects[0], (RECT{}));

    const RECT spot{5, 5, 15, 15};
    window.TqRedrawWindow(&spot, {}, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(window.paintedRects.size(), 2u);
    EXPECT_EQ(window.paintedRects[1], spot);
}

TEST_F(Painting, AllChildrenReachesChildWindowsInTheirCoordinates) {
    // The child sits at (100, 100) in its parent and measures 100 by 100. The rectangle 150..250
    // becomes 50..150 in its coordinates and is clipped to 50..100.
    TestWindow child("child", journal);
    ASSERT_TRUE(child.open({100, 100, 200, 200}, &window));
    child.UpdateWindow();
    child.paintedRects.clear();

    const RECT across{150, 150, 250, 250};
    // Without RDW_ALLCHILDREN only the parent is marked, even where the child covers it.
    window.TqRedrawWindow(&across, {}, RDW_INVALIDATE);
    EXPECT_FALSE(child.needsPaint());
    window.TqRedrawWindow(&across, {}, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ASSERT_EQ(child.paintedRects.size(), 1u);
    EXPECT_EQ(child.paintedRects[0], (RECT{50, 50, 100, 100}));
    EXPECT_EQ(window.paintedRects.size(), 1u);
}

TEST_F(Painting, APaintDrawsIntoADisplayListKeptUntilTheNextPaint) {
    auto& gdi = platform::processGdi();
    window.paintHook = [&] {
        // The paint information is there only while a paint runs, so the device has to be fetched
        // inside the hook.
        const pixan::_VDC dc = window.currentPaint()->dc;
        gdi.moveToEx(dc, 1, 2, nullptr);
        gdi.lineTo(dc, 30, 40);
    };
    window.InvalidateRect(nullptr);
    window.UpdateWindow();
    const pixan::_VDC first = window.lastPaintDc();
    ASSERT_TRUE(first);
    EXPECT_EQ(window.paintDevices.back(), first);
    const std::vector<platform::GdiCall> calls = gdi.displayList(first);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].operation, "lineTo");
    EXPECT_EQ(calls[1].arguments, (std::vector<std::int64_t>{30, 40}));

    // A second paint gets a device of its own and releases the first, so recorded calls must be
    // read before painting again. Destroying the window releases the last one.
    window.InvalidateRect(nullptr);
    window.UpdateWindow();
    EXPECT_NE(window.lastPaintDc(), first);
    EXPECT_FALSE(gdi.deviceState(first).has_value());  // the older device is freed
    const pixan::_VDC second = window.lastPaintDc();
    window.destroy();
    EXPECT_FALSE(gdi.deviceState(second).has_value());
}

TEST_F(Painting, HiddenWindowsPaintWhenShown) {
    window.TqShowWindow(SW_HIDE);
    window.InvalidateRect(nullptr);
    platform::paintPendingWindows();
    EXPECT_TRUE(window.paintedRects.empty());
    window.TqShowWindow(SW_SHOW);
    platform::paintPendingWindows();
    ASSERT_EQ(window.paintedRects.size(), 1u);
    EXPECT_EQ(window.paintedRects[0], (RECT{0, 0, 400, 300}));
}

TEST_F(Painting, TheClockAndTheInputLoopPaintWhatBecameInvalid) {
    window.InvalidateRect(nullptr);
    // Even a step of 0 ms paints what is pending.
    platform::advanceVirtualClock(0);
    EXPECT_EQ(window.paintedRects.size(), 1u);

    window.onMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_LBUTTONDOWN) {
            const RECT r{1, 1, 2, 2};
            window.InvalidateRect(&r);
        }
    };
    platform::InputQueue::instance().push(pointer(platform::InputEvent::Kind::buttonDown, 1, 1));
    platform::deliverQueuedInput();
    ASSERT_EQ(window.paintedRects.size(), 2u);
    EXPECT_EQ(window.paintedRects[1], (RECT{1, 1, 2, 2}));
}

TEST_F(Painting, ARenderingDrawsIntoTheCallersDeviceAndLeavesTheUpdateArea) {
    auto& gdi = platform::processGdi();
    const pixan::_VDC mine = gdi.createCompatibleDC({});
    const RECT pending{0, 0, 10, 10};
    window.InvalidateRect(&pending);

    // The requested rectangle is clipped to the client area: left -50 becomes 0 and bottom 900
    // becomes 300.
    window.drawWindowView(mine, RECT{-50, 20, 100, 900});
    ASSERT_EQ(window.paintedRects.size(), 1u);
    EXPECT_EQ(window.paintedRects[0], (RECT{0, 20, 100, 300}));
    EXPECT_EQ(window.paintDevices.back(), mine);
    EXPECT_EQ(window.currentPaint(), nullptr);
    RECT still;
    EXPECT_TRUE(window.GetUpdateRect(&still));
    EXPECT_EQ(still, pending);
    // The one paint counted is the one from SetUp.
    EXPECT_EQ(window.paintCount(), 1u);  // a rendering is not a paint
    // The caller made this device, so the window does not free it.
    gdi.deleteDC(mine);
}

TEST_F(Painting, ScrollingInvalidatesTheUncoveredStrip) {
    RECT strip;
    // The return value is the kind of region uncovered: 2 for a single rectangle, 1 for none.
    // Moving up by 30 uncovers the bottom rows 270..300.
    EXPECT_EQ(window.ScrollWindowEx(0, -30, nullptr, nullptr, {}, &strip, SW_INVALIDATE), 2);
    EXPECT_EQ(strip, (RECT{0, 270, 400, 300}));
    window.ScrollWindowEx(25, 0, nullptr, nullptr, {}, &strip, SW_INVALIDATE);
    EXPECT_EQ(strip, (RECT{0, 0, 25, 300}));
    RECT invalid;
    window.GetUpdateRect(&invalid);
    // The bottom strip and the left strip together have the whole client area as their bounding
    // rectangle.
    EXPECT_EQ(invalid, (RECT{0, 0, 400, 300}));
    EXPECT_EQ(window.ScrollWindowEx(0, 0, nullptr, nullptr, {}, &strip, SW_INVALIDATE), 1);
}

}  // namespace
}  // namespace pelta_test
