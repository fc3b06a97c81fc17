/*
 * Feeds synthetic pointer, key and character events into the input layer and checks two views of
 * the key state: what the key-state calls answer, and what the window's messages carry. The window
 * journals each recorded message together with the key state read at that moment, so journal
 * entries show the state during handling, while direct GetKeyState calls show what is left
 * afterwards. Tests filter the journal by message to get at their own events. State carries over
 * from one event to the next within a test, so the order of deliveries matters.
 */
#include "pelta_test_support.h"

namespace pelta_test {
namespace {

using Kind = platform::InputEvent::Kind;

class KeyStateFollowsInput : public PeltaTest {
  protected:
    void SetUp() override {
        PeltaTest::SetUp();
        ASSERT_TRUE(window.open({100, 50, 1000, 650}));
        // Key and character messages need a focus window to go to. Opening and focusing can
        // themselves be journaled, so the journal is emptied only after both.
        window.SetFocus();
        journal.clear();
    }

    // The journal belongs to the base class, so it is built before this window and outlives it;
    // the window keeps a reference to it and may still write while being destroyed.
    TestWindow window{"w", journal};
};

TEST_F(KeyStateFollowsInput, ModifiersHoldForTheirEventOnly) {
    // One modifier mask with the state the handler should read and the MK_ flags the message
    // should carry in wParam.
    struct Case {
        std::uint32_t modifiers;
        bool shift, ctrl, alt;
        WPARAM keys;
    };
    const Case cases[] = {
        {0, false, false, false, 0},
        {platform::kShift, true, false, false, MK_SHIFT},
        {platform::kCtrl, false, true, false, MK_CONTROL},
        {platform::kAlt, false, false, true, 0},  // Alt has no mouse-key flag
        {platform::kShift | platform::kCtrl | platform::kAlt, true, true, true, MK_SHIFT | MK_CONTROL},
    };
    for (const Case& c : cases) {
        // Without this the moves of earlier cases would pile up and the size check of 1 would fail
        // from the second case on.
        journal.clear();
        platform::deliverInputEvent(pointer(Kind::pointerMove, 5, 5, c.modifiers));
        const Journal moves = only(journal, WM_MOUSEMOVE);
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].shift, c.shift) << c.modifiers;
        EXPECT_EQ(moves[0].ctrl, c.ctrl) << c.modifiers;
        EXPECT_EQ(moves[0].alt, c.alt) << c.modifiers;
        EXPECT_EQ(moves[0].wParam, c.keys) << c.modifiers;
        // Afterwards nothing is held.
        EXPECT_GE(GetKeyState(VK_SHIFT), 0);
        EXPECT_GE(GetKeyState(VK_CONTROL), 0);
        EXPECT_FALSE(pelta::isAltPressed());
    }
}

TEST_F(KeyStateFollowsInput, AButtonIsDownFromItsPressToItsRelease) {
    platform::deliverInputEvent(pointer(Kind::buttonDown, 5, 5));
    platform::deliverInputEvent(pointer(Kind::pointerMove, 9, 9));
    // GetKeyState returns a SHORT whose high bit means down, so a held key reads as negative.
    // Testing the sign leaves the toggle bit in the low end out of the comparison.
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    platform::deliverInputEvent(pointer(Kind::buttonUp, 9, 9));
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);

    const Journal down = only(journal, WM_LBUTTONDOWN);
    const Journal move = only(journal, WM_MOUSEMOVE);
    const Journal up = only(journal, WM_LBUTTONUP);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(move.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_TRUE(down[0].leftButton);
    // The press already counts in its own message, while the release below no longer does:
    // MK_LBUTTON on the way down, 0 on the way up.
    EXPECT_EQ(down[0].wParam, MK_LBUTTON);
    EXPECT_TRUE(move[0].leftButton);
    EXPECT_EQ(move[0].wParam, MK_LBUTTON);
    EXPECT_FALSE(up[0].leftButton);  // the system reports the button up while its release is handled
    EXPECT_EQ(up[0].wParam, 0u);
}

TEST_F(KeyStateFollowsInput, RightAndMiddleButtonsHaveTheirOwnMessagesAndFlags) {
    platform::deliverInputEvent(pointer(Kind::buttonDown, 5, 5, 0, platform::Button::right));
    // A double click counts as a press of its button, with no buttonDown before it. The right
    // button has not been released, so the message carries both flags.
    platform::deliverInputEvent(pointer(Kind::doubleClick, 5, 5, 0, platform::Button::middle));
    EXPECT_LT(GetKeyState(VK_RBUTTON), 0);
    EXPECT_LT(GetKeyState(VK_MBUTTON), 0);
    ASSERT_EQ(only(journal, WM_RBUTTONDOWN).size(), 1u);
    const Journal dbl = only(journal, WM_MBUTTONDBLCLK);
    ASSERT_EQ(dbl.size(), 1u);
    EXPECT_EQ(dbl[0].wParam, MK_RBUTTON | MK_MBUTTON);
}

TEST_F(KeyStateFollowsInput, AKeyHeldDownStaysDownAcrossEventsAndTogglesOnEachPress) {
    platform::deliverInputEvent(key(Kind::keyDown, VK_SHIFT));
    // This move has no modifiers of its own, yet Shift stays down: a key pressed by a keyDown
    // event is held until its keyUp, unlike a modifier that merely accompanies an event.
    platform::deliverInputEvent(pointer(Kind::pointerMove, 1, 1));
    EXPECT_TRUE(only(journal, WM_MOUSEMOVE)[0].shift);
    // The low bit flips on each press and ignores releases: 1 after the first press, still 1 after
    // the release, 0 after the second press, which leaves only the down bits 0xFF80.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);
    platform::deliverInputEvent(key(Kind::keyUp, VK_SHIFT));
    EXPECT_EQ(GetKeyState(VK_SHIFT), 1);  // up, toggled once
    platform::deliverInputEvent(key(Kind::keyDown, VK_SHIFT));
    EXPECT_EQ(GetKeyState(VK_SHIFT), static_cast<SHORT>(0xFF80));  // down, toggled twice
    // The asynchronous query reports the down bit alone, so its value differs from GetKeyState for
    // the same key.
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), static_cast<SHORT>(0x8000));
}

TEST_F(KeyStateFollowsInput, ASidedModifierMovesTheSidelessKey) {
    platform::deliverInputEvent(key(Kind::keyDown, VK_LCONTROL));
    platform::deliverInputEvent(key(Kind::keyDown, VK_RCONTROL));
    // With left and right both pressed, releasing the left leaves the sideless key down; it goes
    // up only when the second side is released too.
    platform::deliverInputEvent(key(Kind::keyUp, VK_LCONTROL));
    EXPECT_TRUE(pelta::isCtrlPressed());  // the right one is still down
    platform::deliverInputEvent(key(Kind::keyUp, VK_RCONTROL));
    EXPECT_FALSE(pelta::isCtrlPressed());
}

TEST_F(KeyStateFollowsInput, KeyMessagesCarryRepeatAltAndTransitionBits) {
    // The last argument is a repeat count: 2 yields three WM_KEYDOWN messages, each with a count
    // of 1 in its low word rather than one message with a count of 3.
    platform::deliverInputEvent(key(Kind::keyDown, VK_RIGHT, 0, 2));
    platform::deliverInputEvent(key(Kind::keyUp, VK_RIGHT));
    platform::deliverInputEvent(key(Kind::keyDown, 'F', platform::kAlt));
    platform::deliverInputEvent(key(Kind::keyDown, 'Z', platform::kCtrl | platform::kAlt));

    const Journal downs = only(journal, WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 4u);  // the first press, two repeats, Ctrl+Alt+Z
    // The high word of lParam holds the KF_ bits. KF_REPEAT says the key was already down before
    // the message, so the first press lacks it and the release has it.
    const auto flags = [](const Seen& s) { return HIWORD(static_cast<std::uintptr_t>(s.lParam)); };
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(downs[0].lParam)), 1);
    EXPECT_EQ(flags(downs[0]), KF_EXTENDED);
    EXPECT_EQ(flags(downs[1]), KF_EXTENDED | KF_REPEAT);
    EXPECT_EQ(flags(downs[2]), KF_EXTENDED | KF_REPEAT);
    EXPECT_EQ(downs[3].wParam, static_cast<WPARAM>('Z'));
    EXPECT_EQ(flags(downs[3]), KF_ALTDOWN);

    const Journal ups = only(journal, WM_KEYUP);
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(flags(ups[0]), KF_EXTENDED | KF_REPEAT | KF_UP);

    const Journal sys = only(journal, WM_SYSKEYDOWN);
    ASSERT_EQ(sys.size(), 1u);  // Alt without Ctrl
    EXPECT_EQ(sys[0].wParam, static_cast<WPARAM>('F'));
    EXPECT_EQ(flags(sys[0]), KF_ALTDOWN);
}

TEST_F(KeyStateFollowsInput, CharactersGoToTheFocusWindow) {
    platform::InputEvent typed;
    typed.kind = Kind::character;
    typed.character = u'\u0416';
    platform::deliverInputEvent(typed);
    const Journal chars = only(journal, WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    // The character arrives in wParam as its UTF-16 value, unchanged even beyond the Latin range.
    EXPECT_EQ(chars[0].wParam, 0x0416u);
}

TEST_F(KeyStateFollowsInput, AModalLoopsEventScopeReplacesTheOuterModifiersForItsTime) {
    // A press with Shift whose handler takes the next event itself, as a drag loop does.
    bool ctrlInside = false, shiftInside = true, shiftAfter = false;
    // The three flags start out opposite to what is expected, so the test also fails if this
    // handler never runs.
    window.onMessage = [&](UINT message, WPARAM, LPARAM) {
        // Other messages reach the hook too; popping for one of those could find the queue empty
        // or take the move too early.
        if (message != WM_LBUTTONDOWN) return;
        platform::InputEvent next;
        ASSERT_TRUE(platform::InputQueue::instance().pop(next));
        {
            // The inner scope puts Ctrl in place of the Shift that came with the press. Leaving
            // the block ends it and brings Shift back for the rest of the handler.
            platform::InputEventScope scope(next);
            ctrlInside = pelta::isCtrlPressed();
            shiftInside = pelta::isShiftPressed();
        }
        shiftAfter = pelta::isShiftPressed();
    };
    platform::InputQueue::instance().push(pointer(Kind::buttonDown, 5, 5, platform::kShift));
    platform::InputQueue::instance().push(pointer(Kind::pointerMove, 40, 30, platform::kCtrl));
    platform::deliverQueuedInput();

    EXPECT_TRUE(ctrlInside);
    EXPECT_FALSE(shiftInside);
    EXPECT_TRUE(shiftAfter);
    EXPECT_FALSE(pelta::isShiftPressed());
    POINT cursor;
    GetCursorPos(&cursor);
    // The window's corner is at (100, 50) and the event's position is relative to it: 100 + 40 and
    // 50 + 30.
    EXPECT_EQ(cursor, (POINT{140, 80}));  // the loop's move moved the pointer
    EXPECT_TRUE(platform::InputQueue::instance().empty());
    EXPECT_TRUE(only(journal, WM_MOUSEMOVE).empty());  // the loop took it
}

}  // namespace
}  // namespace pelta_test
