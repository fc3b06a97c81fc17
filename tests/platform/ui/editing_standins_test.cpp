// What an in-place editor relies on in the stand-in: the text box element, the mouse
// hook that sees presses before their window, the window service's pre-translation of
// keys, synthetic keys, the panning cursor and the slots these sit at.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pelta/window.h"
#include "services/band_manager.h"
#include "services/pan_cursor.h"
#include "services/text_box.h"
#include "services/window_service.h"
#include "tavo/text.h"
#include "ui_test_support.h"
#include "win/user.h"

namespace {

using ui_test::serviceOf;

// Gives the vtable index of a virtual member function. In the member pointer layout assumed here,
// the first word of a pointer to a virtual function is its byte offset in the vtable plus one.
// With 8-byte pointers, slot 6 is stored as 49, and (49 - 1) / 8 gives 6 again. A non-virtual
// function would yield a number derived from its address, so pass only virtual ones.
template <class Member>
std::size_t slotOf(Member member) {
    struct Representation {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } r;
    // The copy below is only meaningful if a member pointer is exactly these two words. A compiler
    // with another layout stops here instead of giving wrong slots.
    static_assert(sizeof(Member) == sizeof(Representation));
    std::memcpy(&r, &member, sizeof r);
    return (r.pointer - 1) / sizeof(void*);
}

// Slots count from zero and include inherited virtual functions. Adding, removing or reordering a
// virtual function, in a base interface too, shifts those after it and makes the rows below fail
// by name.
TEST(EditingSlotLayout, TheNamedOperationsSitAtTheirSlots) {
    struct Slot {
        const char* name;
        std::size_t actual;
        std::size_t expected;
    };
    for (const Slot& s : std::initializer_list<Slot>{
             {"value editor text", slotOf(&IValueEditor::getEditText), 6},
             {"value editor set text", slotOf(&IValueEditor::setEditText), 17},
             {"value editor read-only", slotOf(&IValueEditor::setReadOnly), 23},
             {"value editor multi-line", slotOf(&IValueEditor::setMultiLine), 29},
             {"value editor vertical", slotOf(&IValueEditor::setVerticalMode), 52},
             {"value editor 59", slotOf(&IValueEditor::setAutoScroll), 59},
             {"value editor 61", slotOf(&IValueEditor::setSpinButtons), 61},
             {"value editor 83", slotOf(&IValueEditor::setPlainText), 83},
             {"value editor 87", slotOf(&IValueEditor::setWordWrap), 87},
             {"value editor 95", slotOf(&IValueEditor::setIntegerValue), 95},
             {"value editor 103", slotOf(&IValueEditor::setChoiceFlags), 103},
             {"value editor 136", slotOf(&IValueEditor::setCaretAtEnd), 136},
             {"value editor 138", slotOf(&IValueEditor::setSelectAllOnFocus), 138},
             {"text box options", slotOf(&ITextBoxOptions::setChoiceButton), 5},
             {"editor hook", slotOf(&IInplaceEditorHook::onMouseHook), 3},
             {"pan cursor show", slotOf(&IPanCursor::show), 3},
             {"pan cursor hide", slotOf(&IPanCursor::hide), 4},
             {"band refresh", slotOf(&IBandManager::refreshCommandStates), 23},
         })
        EXPECT_EQ(s.actual, s.expected) << s.name;
}

TEST(ReplaceAll, ReplacesEveryOccurrenceFromTheLeftWithoutOverlaps) {
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        const char16_t* replacement;
        const char16_t* expected;
    };
    // In "aaa" the match at 0 is replaced and the search goes on at 2, where a lone "a" is left,
    // so the result is "ba" and not "bb". An empty pattern changes nothing, and an empty
    // replacement deletes the matches.
    for (const Case& c : {Case{u"a\r\nb\r\nc", u"\r\n", u"\n", u"a\nb\nc"}, Case{u"aaa", u"aa", u"b", u"ba"},
                          Case{u"abc", u"", u"x", u"abc"}, Case{u"", u"a", u"b", u""},
                          Case{u"xyx", u"x", u"", u"y"}}) {
        EXPECT_EQ(tavo::replace_all(c.text, c.pattern, c.replacement), orsa::BasicString(c.expected))
            << orsa::toUtf8(orsa::BasicString(c.text));
    }
}

class EditingStandIns : public ui_test::ProcessTest {
  protected:
    // The base class goes first because the tests create their objects through its process_. If
    // the parent window cannot be attached, ASSERT_TRUE leaves this method before the input window
    // is set.
    void SetUp() override {
        ProcessTest::SetUp();
        ASSERT_TRUE(parent.attach(HWND{}, pelta::AttachOptions{RECT{100, 50, 500, 350}, true, false}));
        pelta::setInputWindow(parent.hwnd());
    }
    // Undoes the set-up in reverse: the box goes before the window it is attached to, and the
    // input state is reset before the base class tears down the process.
    void TearDown() override {
        box.reset();
        parent.detach();
        pelta::resetInputState();
        ProcessTest::TearDown();
    }
    // Creates a text box inside the parent window and keeps the owning pointer in box. The
    // returned reference is valid only while box holds the object, so callers must not use it
    // after box.reset(). The checks are EXPECT and not ASSERT because ASSERT cannot be used in a
    // function that returns a value.
    platform::TextBox& makeBox(bool multiLine) {
        EXPECT_TRUE(process_->createObject(platform::kTextBoxClass, IOwned::iid, box.putVoid()));
        platform::TextBox* made = platform::TextBox::from(box.get());
        EXPECT_NE(made, nullptr);
        made->moveTo({10, 10, 110, 40});
        EXPECT_TRUE(made->attach(parent.hwnd()));
        made->setMultiLine(multiLine);
        made->setShown(true);
        return *made;
    }
    static platform::InputEvent keyEvent(std::uint32_t virtualKey, std::uint32_t modifiers = 0) {
        platform::InputEvent event;
        event.kind = platform::InputEvent::Kind::keyDown;
        event.virtualKey = virtualKey;
        event.modifiers = modifiers;
        return event;
    }
    // Sends one character event for each UTF-16 unit and no key-down events, so "ab" is two
    // events. Enter and Back do not go through here; the tests send them with keyEvent.
    static void type(std::u16string_view text) {
        for (char16_t unit : text) {
            platform::InputEvent event;
            event.kind = platform::InputEvent::Kind::character;
            event.character = unit;
            platform::deliverInputEvent(event);
        }
    }
    // Builds a button press. The hook test also turns one into a pointer move by overwriting its
    // kind, which keeps the same coordinates.
    static platform::InputEvent pressAt(std::int32_t x, std::int32_t y) {
        platform::InputEvent event;
        event.kind = platform::InputEvent::Kind::buttonDown;
        event.x = x;
        event.y = y;
        return event;
    }

    // Declared before box, so that box is released first when the members are destroyed.
    pelta::Window parent;
    tavo::InterfacePtr<IOwned> box;
};

// In the first row "Old" becomes "Oldab", Enter adds a line break, Back removes the "c" and "d"
// follows it. On a single line Enter adds nothing. With select-all the first typed letter replaces
// "Old", and a read-only box keeps its text through all of it.
TEST_F(EditingStandIns, TheTextBoxTakesTypingBackAndLineBreaksWhenMultiLine) {
    struct Case {
        bool multiLine;
        bool selectAll;
        bool readOnly;
        const char16_t* expected;
    };
    // Each box starts with "Old", is activated, then gets "ab", Enter, "c", Back, "d".
    for (const Case& c : {Case{true, false, false, u"Oldab\nd"}, Case{false, false, false, u"Oldabd"},
                          Case{true, true, false, u"ab\nd"}, Case{true, true, true, u"Old"}}) {
        platform::TextBox& made = makeBox(c.multiLine);
        made.setEditText(u"Old");
        // Select-all takes effect when the box gets the focus, so it is set before activate.
        made.setSelectAllOnFocus(c.selectAll);
        made.setReadOnly(c.readOnly);
        made.activate(0);
        // The typed events below carry no target window, so they depend on the box having the
        // focus.
        EXPECT_EQ(pelta::get_focus(), made.getWindow());
        type(u"ab");
        // Enter arrives as a key-down, not as a character. The expected text shows that it becomes
        // a single "\n" and not "\r\n".
        platform::deliverInputEvent(keyEvent(VK_RETURN));
        type(u"c");
        platform::deliverInputEvent(keyEvent(VK_BACK));
        type(u"d");
        orsa::BasicString text;
        made.getEditText(text);
        EXPECT_EQ(text, orsa::BasicString(c.expected)) << c.multiLine << c.selectAll << c.readOnly;
        // The next row makes a new box in the same member, so this one is taken off the parent and
        // released first.
        made.detach();
        box.reset();
    }
}

// Records each press it sees together with whether the window had seen it yet.
class RecordingHook : public com::ComObjectRoot, public IInplaceEditorHook {
  public:
    // The table is static because callers get a pointer to it that must stay valid after the
    // return. The endOfMap entry marks its end.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingHook, IInplaceEditorHook>(), com::endOfMap()};
        return map;
    }
    // Copies windowPresses as it stands at the time of the call, which is what lets the test tell
    // who came first. A null message is recorded with a null target. Returning 1 does not keep the
    // press from the window: the test still expects the window to count it.
    LRESULT onMouseHook(int code, UINT messageId, const MSG* message) override {
        seen.push_back({code, messageId, message ? message->hwnd : HWND{}, windowPresses});
        return 1;
    }
    struct Seen {
        int code;
        UINT message;
        HWND target;
        int windowPressesBefore;
    };
    std::vector<Seen> seen;
    // Raised by PressCounter, not by the hook itself.
    int windowPresses = 0;
};

// Counts the presses that reach the window in the hook object, so both sides share one counter. It
// keeps only a reference, so the hook must outlive the window.
class PressCounter : public pelta::Window {
  public:
    explicit PressCounter(RecordingHook& hook) : hook_(hook) {}
    bool onLButtonDown(WPARAM, LPARAM) override {
        ++hook_.windowPresses;
        return true;
    }

  private:
    RecordingHook& hook_;
};

TEST_F(EditingStandIns, TheMouseHookSeesPressesBeforeTheirWindowUntilRemoved) {
    auto hook = tavo::InterfacePtr<RecordingHook>::adopt(com::makeObject<RecordingHook>());
    PressCounter child(*hook);
    ASSERT_TRUE(child.attach(parent.hwnd(), pelta::AttachOptions{RECT{0, 0, 200, 200}, true, false}));
    ui_->installMouseHook(hook.get());

    // The move goes first and must leave no record, so the single entry checked below can only
    // come from the press.
    platform::InputEvent move = pressAt(20, 20);
    move.kind = platform::InputEvent::Kind::pointerMove;
    platform::deliverInputEvent(move);
    platform::deliverInputEvent(pressAt(20, 20));
    // This has to be an ASSERT, because the next lines read seen[0].
    ASSERT_EQ(hook->seen.size(), 1u) << "moves are not presses";
    EXPECT_EQ(hook->seen[0].code, 0);
    EXPECT_EQ(hook->seen[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(hook->seen[0].target, child.hwnd());
    EXPECT_EQ(hook->seen[0].windowPressesBefore, 0) << "the hook comes first";
    EXPECT_EQ(hook->windowPresses, 1);

    // After the removal the same press raises only the window's count, from 1 to 2, while the
    // hook's list stays at one entry.
    ui_->removeMouseHook(hook.get(), 0);
    platform::deliverInputEvent(pressAt(20, 20));
    EXPECT_EQ(hook->seen.size(), 1u);
    EXPECT_EQ(hook->windowPresses, 2);
    child.detach();
}

// Keeps key-down and character messages in the order they arrive and passes every message on to
// the base class, so the window otherwise behaves as usual.
class KeyCounter : public pelta::Window {
  public:
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override {
        if (message == WM_KEYDOWN || message == WM_CHAR) received.push_back(message);
        return pelta::Window::ProcessWindowMessage(window, message, wParam, lParam, result, mapId);
    }
    std::vector<UINT> received;
};

class KeyTaker : public com::ComObjectRoot, public IMessageFilter {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<KeyTaker, IMessageFilter>(), com::endOfMap()};
        return map;
    }
    // Returning true takes the message, so the focus window does not get it. Only key-downs are
    // taken; characters pass.
    bool preTranslateMessage(const MSG* message) override { return message->message == WM_KEYDOWN; }
};

TEST_F(EditingStandIns, AWindowServiceFilterSeesKeysBeforeTheFocusWindow) {
    KeyCounter focus;
    // No later call in this test moves the focus here, so the window depends on having it from the
    // attach.
    ASSERT_TRUE(focus.attach(parent.hwnd(), pelta::AttachOptions{RECT{0, 0, 50, 50}, true, true}));
    auto* windows = serviceOf<IWindowService>(*process_);
    auto taker = tavo::InterfacePtr<KeyTaker>::adopt(com::makeObject<KeyTaker>());
    windows->addMessageFilter(taker.get());
    platform::deliverInputEvent(keyEvent('A'));
    type(u"a");
    EXPECT_EQ(focus.received, std::vector<UINT>{WM_CHAR}) << "the key was taken, the character was not";

    windows->removeMessageFilter(taker.get());
    // The list is not cleared between the steps, so the key-down is added after the earlier
    // WM_CHAR. There is still only one WM_CHAR, which shows that delivering a key-down does not
    // produce a character by itself.
    platform::deliverInputEvent(keyEvent('A'));
    EXPECT_EQ(focus.received, (std::vector<UINT>{WM_CHAR, WM_KEYDOWN}));
    focus.detach();
}

// keybd_event only queues its events, so the test pops them itself instead of delivering them. The
// third pop must fail, which proves that each call added exactly one event.
TEST_F(EditingStandIns, SyntheticKeysJoinTheInputQueueInOrder) {
    keybd_event(VK_TAB, 0, 0, 0);
    keybd_event(VK_TAB, 0, KEYEVENTF_KEYUP, 0);
    platform::InputEvent first, second, none;
    ASSERT_TRUE(platform::InputQueue::instance().pop(first));
    ASSERT_TRUE(platform::InputQueue::instance().pop(second));
    EXPECT_FALSE(platform::InputQueue::instance().pop(none));
    EXPECT_EQ(first.kind, platform::InputEvent::Kind::keyDown);
    EXPECT_EQ(second.kind, platform::InputEvent::Kind::keyUp);
    EXPECT_EQ(first.virtualKey, static_cast<std::uint32_t>(VK_TAB));
    EXPECT_EQ(second.virtualKey, static_cast<std::uint32_t>(VK_TAB));
}

TEST_F(EditingStandIns, ThePanCursorKeepsItsAnchorWhileShown) {
    tavo::InterfacePtr<IPanCursor> cursor;
    ASSERT_TRUE(process_->createObject(platform::kPanCursorClass, IPanCursor::iid, cursor.putVoid()));
    platform::PanCursor* standIn = platform::PanCursor::from(cursor.get());
    ASSERT_NE(standIn, nullptr);
    EXPECT_FALSE(standIn->isShown());
    cursor->show(&parent, {30, 40});
    EXPECT_TRUE(standIn->isShown());
    EXPECT_EQ(standIn->anchor(), (tavo::Point{30, 40}));
    EXPECT_EQ(standIn->window(), &parent);
    cursor->hide();
    EXPECT_FALSE(standIn->isShown());
}

}  // namespace
