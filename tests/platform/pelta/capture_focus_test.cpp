/*
 * Drives two top-level windows through capture calls, focus calls and simulated input, then checks
 * which window heard what. Both windows write the messages they receive into one journal, so a
 * test can compare the order of messages across windows. A test acts first, then filters the
 * journal by message and reads the window name, wParam and lParam of what remains. Capture and
 * focus persist between calls and decide where the next event goes, so the order of the steps in a
 * test is part of what it checks.
 */
#include "pelta_test_support.h"

namespace pelta_test {
namespace {

using Kind = platform::InputEvent::Kind;

// Two windows side by side; input events are in the client coordinates of `left`.
class CaptureAndFocus : public PeltaTest {
  protected:
    // Input coordinates are relative to the left window, whose origin is at screen (100, 50). An
    // event at x 350 is therefore at screen x 450, which is x 50 inside the right window. The
    // journal is cleared last so that messages from opening the windows do not enter the counts.
    void SetUp() override {
        PeltaTest::SetUp();
        ASSERT_TRUE(left.open({100, 50, 400, 350}));
        ASSERT_TRUE(right.open({400, 50, 700, 350}));
        pelta::setInputWindow(left.hwnd());
        journal.clear();
    }

    TestWindow left{"left", journal};
    TestWindow right{"right", journal};
};

TEST_F(CaptureAndFocus, TheWindowLosingTheCaptureHearsWhoTookIt) {
    HWND holderSeenByLoser;
    // The hook runs while the message is being delivered, so it records what GetCapture answers at
    // that moment. The new holder must already be in place by then.
    left.onMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_CAPTURECHANGED) holderSeenByLoser = GetCapture();
    };
    // SetCapture returns the previous holder: nothing for the first call, the left window for the
    // second.
    EXPECT_EQ(left.SetCapture(), HWND{});
    EXPECT_EQ(right.SetCapture(), left.hwnd());

    Journal changes = only(journal, WM_CAPTURECHANGED);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].window, "left");
    EXPECT_EQ(changes[0].lParam, static_cast<LPARAM>(right.hwnd().id));
    EXPECT_EQ(holderSeenByLoser, right.hwnd());

    EXPECT_TRUE(ReleaseCapture());
    // The journal still holds the first change, so the release adds a second entry. Its lParam is
    // 0 because no window takes over.
    changes = only(journal, WM_CAPTURECHANGED);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].window, "right");
    EXPECT_EQ(changes[1].lParam, 0);
    EXPECT_EQ(pelta::get_capture(), nullptr);
}

TEST_F(CaptureAndFocus, PointerInputFollowsTheCapture) {
    // The left window captures on its press and lets go on the release, as a drag does.
    left.onMessage = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_LBUTTONDOWN) left.SetCapture();
        if (message == WM_LBUTTONUP) ReleaseCapture();
    };
    // The press at x 10 makes the left window capture, so the move at 350 and the release at 360
    // stay with it. The release ends the capture, and the move at 370 goes to the window under it:
    // 100 + 370 - 400 gives x 70 in the right window.
    platform::deliverInputEvent(pointer(Kind::buttonDown, 10, 20));
    platform::deliverInputEvent(pointer(Kind::pointerMove, 350, 20));  // over the right window
    platform::deliverInputEvent(pointer(Kind::buttonUp, 360, 25));
    platform::deliverInputEvent(pointer(Kind::pointerMove, 370, 30));

    Journal moves = only(journal, WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].window, "left");  // captured: outside its client area, in its coordinates
    EXPECT_EQ(GET_X_LPARAM(moves[0].lParam), 350);
    EXPECT_EQ(moves[1].window, "right");
    EXPECT_EQ(GET_X_LPARAM(moves[1].lParam), 70);
    EXPECT_EQ(GET_Y_LPARAM(moves[1].lParam), 30);
    Journal ups = only(journal, WM_LBUTTONUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].window, "left");
    // The cursor is asked for only where nothing holds the capture.
    const Journal cursorQueries = only(journal, WM_SETCURSOR);
    ASSERT_EQ(cursorQueries.size(), 2u);
    // The high word of lParam names the mouse message behind the query. The press still has a
    // query because the window captures only when it handles WM_LBUTTONDOWN, which comes after the
    // cursor was asked for.
    EXPECT_EQ(cursorQueries[0].window, "left");
    EXPECT_EQ(HIWORD(static_cast<std::uintptr_t>(cursorQueries[0].lParam)), WM_LBUTTONDOWN);
    EXPECT_EQ(cursorQueries[1].window, "right");
}

TEST_F(CaptureAndFocus, ACaptureLostEventTakesTheCaptureAway) {
    left.SetCapture();
    EXPECT_TRUE(platform::deliverInputEvent(plain(Kind::captureLost)));
    const Journal changes = only(journal, WM_CAPTURECHANGED);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].window, "left");
    EXPECT_EQ(changes[0].lParam, 0);
    EXPECT_FALSE(left.hasCapture());
    // With the capture already gone, a second lost event finds nothing to take away and reports
    // that it was not handled.
    EXPECT_FALSE(platform::deliverInputEvent(plain(Kind::captureLost)));
}

TEST_F(CaptureAndFocus, FocusMessagesNameTheOtherWindowAndKeysFollowTheFocus) {
    left.SetFocus();
    right.SetFocus();
    platform::deliverInputEvent(key(Kind::keyDown, 'A'));

    Journal focus;
    // Three kinds of message are collected in one pass because their order relative to each other
    // is checked; filtering by a single message would lose it.
    for (const Seen& seen : journal) {
        if (seen.message == WM_SETFOCUS || seen.message == WM_KILLFOCUS || seen.message == WM_KEYDOWN) {
            focus.push_back(seen);
        }
    }
    ASSERT_EQ(focus.size(), 4u);
    EXPECT_EQ(focus[0].window, "left");
    EXPECT_EQ(focus[0].message, WM_SETFOCUS);
    // No window had the focus before, so the first WM_SETFOCUS names none. On the second change
    // the loser is told first, and each side gets the id of the other.
    EXPECT_EQ(focus[0].wParam, 0u);
    EXPECT_EQ(focus[1].window, "left");
    EXPECT_EQ(focus[1].message, WM_KILLFOCUS);
    EXPECT_EQ(focus[1].wParam, right.hwnd().id);
    EXPECT_EQ(focus[2].window, "right");
    EXPECT_EQ(focus[2].message, WM_SETFOCUS);
    EXPECT_EQ(focus[2].wParam, left.hwnd().id);
    EXPECT_EQ(focus[3].window, "right");
    EXPECT_EQ(focus[3].message, WM_KEYDOWN);
    EXPECT_EQ(focus[3].wParam, static_cast<WPARAM>('A'));
}

TEST_F(CaptureAndFocus, FocusEventsMoveTheFocusAwayAndBackToTheInputWindow) {
    right.SetFocus();
    EXPECT_TRUE(platform::deliverInputEvent(plain(Kind::focusLost)));
    EXPECT_EQ(GetFocus(), HWND{});
    EXPECT_FALSE(platform::deliverInputEvent(key(Kind::keyDown, VK_RETURN)));  // nobody to take it

    // The right window had the focus before it was lost, yet regaining it gives the focus to the
    // input window, which is the left one.
    EXPECT_TRUE(platform::deliverInputEvent(plain(Kind::focusGained)));
    EXPECT_TRUE(left.hasFocus());
    platform::deliverInputEvent(key(Kind::keyDown, VK_RETURN));
    EXPECT_EQ(only(journal, WM_KEYDOWN).back().window, "left");
}

TEST_F(CaptureAndFocus, ADestroyedWindowGivesUpCaptureAndFocusWithTheirMessages) {
    right.SetFocus();
    right.SetCapture();
    // Dropping the messages of the two calls above leaves just those that destroy() causes.
    journal.clear();
    right.destroy();
    EXPECT_EQ(GetCapture(), HWND{});
    EXPECT_EQ(GetFocus(), HWND{});
    ASSERT_EQ(only(journal, WM_CAPTURECHANGED).size(), 1u);
    ASSERT_EQ(only(journal, WM_KILLFOCUS).size(), 1u);
    EXPECT_EQ(only(journal, WM_KILLFOCUS)[0].window, "right");
    // Its handle is dead for good.
    EXPECT_FALSE(IsWindow(right.hwnd()));
    // Capturing with the dead handle returns no previous holder and leaves the capture empty.
    EXPECT_EQ(SetCapture(right.hwnd()), HWND{});
    EXPECT_EQ(GetCapture(), HWND{});
}

// The point at x 350 lies beyond the left window's width of 300, so when the right window refuses
// the press there is no other taker. Disabling is undone before hiding, so that each state is
// tested alone. The single WM_LBUTTONDOWN at the end shows that the refused presses left no
// message.
TEST_F(CaptureAndFocus, HiddenAndDisabledWindowsTakeNoPointerInput) {
    right.TqEnableWindow(FALSE);
    EXPECT_FALSE(platform::deliverInputEvent(pointer(Kind::buttonDown, 350, 20)));
    right.TqEnableWindow(TRUE);
    right.TqShowWindow(SW_HIDE);
    EXPECT_FALSE(platform::deliverInputEvent(pointer(Kind::buttonDown, 350, 20)));
    right.TqShowWindow(SW_SHOW);
    EXPECT_TRUE(platform::deliverInputEvent(pointer(Kind::buttonDown, 350, 20)));
    EXPECT_EQ(only(journal, WM_LBUTTONDOWN).size(), 1u);
}

}  // namespace
}  // namespace pelta_test
