/*
 * Checks how windows convert between client, window and screen coordinates, and how borders,
 * scrollers, stacking and moves affect the result. A child's rectangle is given in its parent's
 * coordinates, so a screen position is the sum of the offsets up to the top-level window. Pointer
 * events use the same arithmetic in reverse to find the deepest window under a point. Messages go
 * to a shared journal, where the tests look for size changes and for the coordinates that were
 * delivered.
 */
#include "pelta_test_support.h"

namespace pelta_test {
namespace {

using Kind = platform::InputEvent::Kind;

// The host's layout: a top-level window at the screen offset (100, 50) with a child.
class Geometry : public PeltaTest {
  protected:
    // The child's client origin is at screen (130, 90), from 100 + 30 and 50 + 40, and its size is
    // 300 by 200. The expected values below build on these numbers. The journal is cleared so that
    // size messages from opening do not count.
    void SetUp() override {
        PeltaTest::SetUp();
        ASSERT_TRUE(frame.open({100, 50, 1000, 650}));
        ASSERT_TRUE(child.open({30, 40, 330, 240}, &frame));
        journal.clear();
    }

    TestWindow frame{"frame", journal};
    TestWindow child{"child", journal};
};

TEST_F(Geometry, ClientAndScreenCoordinatesDifferByTheWindowOffsets) {
    struct Case {
        const TestWindow* window;
        POINT client;
        POINT screen;
    };
    const Case cases[] = {
        {&frame, {0, 0}, {100, 50}},
        {&frame, {10, 20}, {110, 70}},
        {&frame, {-5, -7}, {95, 43}},
        {&child, {0, 0}, {130, 90}},
        {&child, {5, 6}, {135, 96}},
    };
    // The screen point found by the first conversion is the input of the second, so each case must
    // come back to where it began. Points outside the client area, such as (-5, -7), convert like
    // any other.
    for (const Case& c : cases) {
        POINT p = c.client;
        ASSERT_TRUE(c.window->ClientToScreen(&p));
        EXPECT_EQ(p, c.screen) << c.window->name();
        ASSERT_TRUE(c.window->ScreenToClient(&p));
        EXPECT_EQ(p, c.client) << c.window->name();
    }
    RECT r;
    child.GetWindowRect(&r);
    EXPECT_EQ(r, (RECT{130, 90, 430, 290}));
    child.GetClientRect(&r);
    EXPECT_EQ(r, (RECT{0, 0, 300, 200}));
    EXPECT_EQ(child.getTopLevelHWND(), frame.hwnd());
}

// This border takes one pixel from each side, so 300 by 200 becomes 298 by 198 and the client
// origin moves to (1, 1) within the window. The outer rectangle does not change, and getRects
// reports it in the parent's coordinates, unlike GetWindowRect.
TEST_F(Geometry, ABorderMovesTheClientAreaInsideTheWindow) {
    pelta::BorderDescr border;
    border.kind = 1;
    child.setBorderDescr(border);

    RECT client, clientInWindow, window;
    child.getRects(&client, &clientInWindow, &window);
    EXPECT_EQ(client, (RECT{0, 0, 298, 198}));
    EXPECT_EQ(clientInWindow, (RECT{1, 1, 299, 199}));
    EXPECT_EQ(window, (RECT{30, 40, 330, 240}));
    SIZE nc;
    child.getNCSize(nc);
    EXPECT_EQ(nc, (SIZE{2, 2}));
    POINT p{0, 0};
    child.ClientToScreen(&p);
    EXPECT_EQ(p, (POINT{131, 91}));
    // These two conversions shift the rectangle in place by the border alone; its size stays the
    // same.
    RECT inWindow{0, 0, 10, 10};
    child.clientToWindow(inWindow);
    EXPECT_EQ(inWindow, (RECT{1, 1, 11, 11}));
    child.windowToClient(inWindow);
    EXPECT_EQ(inWindow, (RECT{0, 0, 10, 10}));
    // The client size changed: the window heard of it.
    const Journal sizes = only(journal, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sizes[0].lParam)), 298);
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(sizes[0].lParam)), 198);
}

TEST_F(Geometry, PointerEventsReachTheDeepestWindowInItsOwnCoordinates) {
    pelta::setInputWindow(frame.hwnd());
    // Inside the child, its offset is subtracted: 35 - 30 and 45 - 40 give (5, 5). The second
    // point lies outside the child, so the frame receives it unchanged.
    platform::deliverInputEvent(pointer(Kind::buttonDown, 35, 45));   // on the child
    platform::deliverInputEvent(pointer(Kind::buttonDown, 400, 300));  // beside it
    const Journal downs = only(journal, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].window, "child");
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 5);
    EXPECT_EQ(downs[1].window, "frame");
    EXPECT_EQ(GET_X_LPARAM(downs[1].lParam), 400);

    // The wheel carries the screen point.
    platform::InputEvent wheel = pointer(Kind::wheel, 35, 45);
    wheel.delta = -WHEEL_DELTA;
    platform::deliverInputEvent(wheel);
    const Journal wheels = only(journal, WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    // One notch backwards is -120, and the sign must survive being packed into wParam. The
    // position is 100 + 35 and 50 + 45, not the child's (5, 5) that a button press at the same
    // point would carry.
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -120);
    EXPECT_EQ(GET_X_LPARAM(wheels[0].lParam), 135);
    EXPECT_EQ(GET_Y_LPARAM(wheels[0].lParam), 95);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, (POINT{135, 95}));
}

TEST_F(Geometry, TheTopSiblingTakesThePointAndTheZOrderCanChange) {
    TestWindow over("over", journal);
    ASSERT_TRUE(over.open({200, 100, 400, 300}, &frame));  // overlaps the child's right part
    // The point is (250, 150) in the frame, inside both the child and the new window, so stacking
    // order alone decides. The new window starts on top.
    const POINT shared{100 + 250, 50 + 150};
    EXPECT_EQ(WindowFromPoint(shared), over.hwnd());
    over.setZPos(HWND_BOTTOM);
    EXPECT_EQ(WindowFromPoint(shared), child.hwnd());
    over.setZPos(HWND_TOP);
    EXPECT_EQ(WindowFromPoint(shared), over.hwnd());
    // This point is outside the frame, so no window is found.
    EXPECT_EQ(WindowFromPoint(POINT{5, 5}), HWND{});
}

TEST_F(Geometry, ScrollersTakeRoomFromTheClientArea) {
    // The DPI is set first because the scroller's thickness follows from it: 17 * 144 / 96 is
    // 25.5, rounded to 26.
    pelta::setContextDPI(144);
    const int thickness = GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(thickness, 26);  // 17 at 96 DPI, scaled and rounded

    // Each axis takes a position, the end of its page and its range. Horizontally a page of 300 is
    // less than 1000, so a scroller appears and takes 26 from the client height. Vertically the
    // page of 200 covers the whole range, so none is shown.
    child.setXYScrollPos(0, 300, 1000, 0, 200, 200, true);  // only the horizontal one is needed
    pelta::ScrollerState x = child.scroller(SB_HORZ);
    EXPECT_TRUE(x.visible);
    EXPECT_EQ(x.range, 1000);
    EXPECT_EQ(x.pageEnd, 300);
    EXPECT_FALSE(child.scroller(SB_VERT).visible);
    RECT client, whole;
    child.GetClientRect(&client);
    child.getClientRectWithoutScrollers(whole);
    EXPECT_EQ(client, (RECT{0, 0, 300, 200 - thickness}));
    EXPECT_EQ(whole, (RECT{0, 0, 300, 200}));

    // Positions stay within the range less a page.
    child.setXYScrollPos(900, 1200, 1000, 0, 200, 200, true);
    x = child.scroller(SB_HORZ);
    // The page is 1200 - 900 = 300 long, so the last valid position is 1000 - 300 = 700. The page
    // keeps its length and ends exactly at the range.
    EXPECT_EQ(x.pos, 700);
    EXPECT_EQ(x.pageEnd, 1000);
    EXPECT_EQ(child.scroller(SB_HORZ).range, 1000);
}

TEST_F(Geometry, MovingAWindowMovesItsClientAreaOnTheScreen) {
    // The new rectangle is in the frame's coordinates, so the origin lands at 100 + 50 and 50 +
    // 60. It also shrinks the child to 100 by 100, which is why one WM_SIZE follows.
    child.TqMoveWindow({50, 60, 150, 160}, TRUE);
    POINT p{0, 0};
    child.ClientToScreen(&p);
    EXPECT_EQ(p, (POINT{150, 110}));
    const Journal sizes = only(journal, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(sizes[0].lParam)), 100);
}

}  // namespace
}  // namespace pelta_test
