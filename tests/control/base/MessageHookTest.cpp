// ControlBase's message hook: keys through the site, the mouse in mode 0 and while
// not live, focus messages, the left click's activation, sizes, hints, the context
// menu, the control's identity and the text queries.
#include <functional>

#include "ControlBaseFixture.h"

namespace control_base_test {
namespace {

using namespace drafel;

// Each test begins with an open window and two empty logs, the host's and the control's, so the
// lists compared below hold just what the test's own messages caused.
class MessageHookTest : public ControlBaseTest {
  protected:
    void SetUp() override {
        ControlBaseTest::SetUp();
        own();
        // The origin 100,50 is the base of the screen points expected below: client point 10,20
        // becomes 110,70.
        openWindow({100, 50, 300, 200});
        // The logs are emptied after the window is open, because many tests compare a whole list
        // and a call recorded while opening would break them.
        host.calls.clear();
        control->calls.clear();
    }
    // The calls of the host and the control in one list, the control's marked.
    std::vector<std::string> keyCalls() const {
        // The host's calls are collected first and the control's after them, so the list does not
        // show the order between the two. That is why "key after 65" stands before "onKeyDown 65"
        // in the expected lists below.
        std::vector<std::string> found;
        for (const auto& call : host.calls)
            if (call.rfind("key", 0) == 0) found.push_back(call);
        for (const auto& call : control->calls)
            if (call.rfind("onKeyDown", 0) == 0) found.push_back(call);
        return found;
    }
    // The address of a local string travels in lParam and the handler fills it; the message's
    // result goes to answer when the caller wants to know whether there was a text at all.
    orsa::BasicString query(WPARAM code, LRESULT* answer = nullptr) {
        orsa::BasicString out;
        const LRESULT result = send(WM_PELTA_QUERYTEXT, code, reinterpret_cast<LPARAM>(&out));
        if (answer) *answer = result;
        return out;
    }
};

TEST_F(MessageHookTest, KeysGoToTheSiteBeforeAndAfterTheControl) {
    struct Case {
        const char* what;
        std::int32_t mode;
        bool consumedBefore, controlHandles;
        std::vector<std::string> expected;
    } const cases[] = {
        {"the site lets it through", 1, false, false, {"key before 65", "key after 65", "onKeyDown 65"}},
        {"the site takes it first", 1, true, false, {"key before 65"}},
        {"the control takes it", 1, false, true, {"key before 65", "onKeyDown 65"}},
        {"mode 0 never shows it to the control", 0, false, true, {"key before 65", "key after 65"}},
    };
    // All the inputs are set anew in each round, so no case depends on the one before. The last
    // case lets the control accept keys and still expects the second call to the site, which shows
    // that mode 0 passes the control over.
    for (const Case& c : cases) {
        host.calls.clear();
        control->calls.clear();
        control->setMode(c.mode);
        host.keyConsumedBefore = c.consumedBefore;
        control->keyHandled = c.controlHandles;
        send(WM_KEYDOWN, 'A', 0);
        EXPECT_EQ(keyCalls(), c.expected) << c.what;
    }
}

TEST_F(MessageHookTest, WithoutASiteKeysReachNeitherTheSiteNorTheControl) {
    control->setOwner(nullptr);
    send(WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(keyCalls().empty());
}

TEST_F(MessageHookTest, InModeZeroTheSiteSeesTheMouseWithItsScreenPoint) {
    control->setMode(0);
    // A consumed move ends at the site, so the whole log is this one entry. 512 is the number of
    // WM_MOUSEMOVE.
    host.mouseConsumed = true;
    send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"mouse 512 inside at 110,70"}));
}

TEST_F(MessageHookTest, ANotLiveControlSwallowsTheMouseAndHintsButStillAnswersTheCursor) {
    control->setLive(false);
    send(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(send(WM_PELTA_SHOWHINT), 0);
    send(WM_SETCURSOR, 0, 0);
    EXPECT_EQ(control->calls, (std::vector<std::string>{"onSetCursor"}));
    // 513 is WM_LBUTTONDOWN. The search is for that press alone, so other calls in the host's log
    // do not fail the test.
    for (const auto& call : host.calls) EXPECT_EQ(call.rfind("mouse 513", 0), std::string::npos) << call;
    EXPECT_TRUE(uiLines("hint").empty());
}

TEST_F(MessageHookTest, TheSiteCanTakeTheCursorBeforeTheControl) {
    host.mouseConsumed = true;
    // For WM_SETCURSOR a result of 1 tells Windows that the cursor is settled and further
    // processing stops.
    EXPECT_EQ(send(WM_SETCURSOR, 0, 0), 1);
    EXPECT_TRUE(control->calls.empty());
}

TEST_F(MessageHookTest, ALeftClickActivatesTheControlBeforeItsHandlerRuns) {
    // With the focus taken away first, the focus seen after the click must have come from the
    // click.
    pelta::set_focus(nullptr);
    send(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    EXPECT_TRUE(host.called("canActivate 4"));
    EXPECT_TRUE(control->hasFocus());
    EXPECT_EQ(control->calls, (std::vector<std::string>{"focusActiveChild", "onLButtonDown 10,20"}))
        << "the focus arrives before the click's handler runs";
}

TEST_F(MessageHookTest, AFailedActivationSwallowsTheClickUnlessTheOwnerActsForTheControl) {
    // The site refuses activation through the whole test. The first click is lost, without even a
    // focus call to the control; the second passes because throughOwner is set, in spite of the
    // refusal; the third is lost again once the form item refuses.
    host.activationAllowed = false;
    send(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    EXPECT_TRUE(control->calls.empty());
    control->throughOwner = true;
    send(WM_LBUTTONDOWN, 0, MAKELPARAM(10, 20));
    EXPECT_EQ(control->calls, (std::vector<std::string>{"onLButtonDown 10,20"}));
    formItem.activationAccepted = false;
    send(WM_LBUTTONDOWN, 0, MAKELPARAM(11, 21));
    // The one call is still the second click's; had the third come through, the count would be 2.
    EXPECT_EQ(control->calls.size(), 1u);
}

TEST_F(MessageHookTest, FocusMessagesFollowTheMode) {
    send(WM_SETFOCUS);
    send(WM_KILLFOCUS);
    EXPECT_EQ(control->calls, (std::vector<std::string>{"focusActiveChild", "cancelInteraction"}));
    EXPECT_FALSE(host.called("focusLost"));

    control->calls.clear();
    control->setMode(0);
    pelta::Window other;
    // An assertion that ends the test, since the mode 0 part needs a real window to receive the
    // focus.
    ASSERT_TRUE(other.attach(HWND{}, pelta::AttachOptions{RECT{0, 0, 10, 10}, true, false}));
    control->focusTarget = &other;
    send(WM_SETFOCUS);
    EXPECT_TRUE(other.hasFocus()) << "mode 0 hands the focus to the focus target";
    send(WM_KILLFOCUS);
    EXPECT_TRUE(host.called("focusLost"));
    // In mode 0 neither focusActiveChild nor cancelInteraction reaches the control, although the
    // same two messages caused both above.
    EXPECT_TRUE(control->calls.empty());
    other.detach();
}

TEST_F(MessageHookTest, SizesArePassedWithNegativeHalvesAsZero) {
    // The halves of lParam are signed 16-bit numbers, width low and height high: 0xFFFF is -1 and
    // 0x8000 is -32768, and both arrive as 0.
    send(WM_SIZE, 0, MAKELPARAM(120, 0xFFFF));
    send(WM_SIZE, 0, MAKELPARAM(0x8000, 40));
    EXPECT_EQ(control->calls, (std::vector<std::string>{"onResized 120x0", "onResized 0x40"}));
}

TEST_F(MessageHookTest, TheHintShowsTheTitleInModeOneAndTheStatusTextInModeZero) {
    tavo::LocalWString title;
    title.setString(orsa::BasicString(), wide("Route map"));
    control->setTitle(title);
    EXPECT_EQ(send(WM_PELTA_SHOWHINT), 1);
    // The title stays set while the mode changes, so the second hint shows that mode 0 passes over
    // it.
    host.statusText = wide("Field 1");
    control->setMode(0);
    send(WM_PELTA_SHOWHINT);
    EXPECT_EQ(uiLines("hint"), (std::vector<std::string>{"hint: Route map", "hint: Field 1"}));

    control->setMode(1);
    // The host still has its status text here, so the unchanged count also shows that mode 1 does
    // not fall back to it.
    control->setTitle(tavo::LocalWString());
    send(WM_PELTA_SHOWHINT);
    EXPECT_EQ(uiLines("hint").size(), 2u) << "a blank text shows nothing";
}

TEST_F(MessageHookTest, AContextMenuFromTheKeyboardOpensAtTheClientOrigin) {
    FakeFormItem menu;  // any counted object stands for the menu
    host.menu = static_cast<IFormItemKind*>(&menu);
    // Counted after the host has been given the menu, so the comparison covers just the references
    // taken while the message is handled.
    const ULONG before = menu.refs;
    // Both 16-bit halves are -1, which is how Windows marks a context menu asked for by key. Where
    // LPARAM has 64 bits the cast gives 4294967295 and not -1, so a comparison of the whole value
    // with -1 would miss it.
    send(WM_CONTEXTMENU, 0, static_cast<LPARAM>(0xFFFFFFFFu));
    EXPECT_TRUE(host.called("contextMenu 100,50"));
    EXPECT_EQ(uiLines("menu"), (std::vector<std::string>{"menu: context menu at 100,50 (keyboard)"}));
    EXPECT_EQ(menu.refs, before) << "the menu object is given back";
    EXPECT_TRUE(control->hasFocus());

    // A mouse position comes in screen coordinates already, so 150,90 is passed on without adding
    // the window's origin.
    send(WM_CONTEXTMENU, 0, MAKELPARAM(150, 90));
    EXPECT_EQ(uiLines("menu").back(), "menu: context menu at 150,90");
    // The menu object is local to this test, so the host must drop its pointer before the object
    // goes.
    host.menu = nullptr;
}

TEST_F(MessageHookTest, InModeZeroTheContextMenuIsLeftToTheForm) {
    control->setMode(0);
    send(WM_CONTEXTMENU, 0, MAKELPARAM(150, 90));
    EXPECT_FALSE(host.called("contextMenu 150,90"));
    EXPECT_TRUE(uiLines("menu").empty());
}

TEST_F(MessageHookTest, TheIdentityMessageHandsOutTheControlCounted) {
    FakeFormItem previous;
    IUnknown* slot = static_cast<IFormItemKind*>(&previous);
    // This reference belongs to the slot. The handler must release it when it stores the control
    // there, which brings the count back to 1.
    previous.AddRef();
    const ULONG before = testing_support::refCount(control->unknown());
    EXPECT_EQ(send(WM_PELTA_GETCONTROL, 0, reinterpret_cast<LPARAM>(&slot)), 1);
    EXPECT_EQ(slot, control->unknown());
    EXPECT_EQ(previous.refs, 1u) << "what the slot held is released";
    EXPECT_EQ(testing_support::refCount(control->unknown()), before + 1);
    // The slot came back with a reference of its own, and the caller has to release it.
    slot->Release();
}

TEST_F(MessageHookTest, TextQueriesAskTheFormItemFirst) {
    formItem.titleText = wide("Order field");
    formItem.name = wide("RouteMap");
    formItem.note = wide("a note");
    formItem.kindName = wide("Flowchart");
    EXPECT_EQ(text(query(0)), "Order field");
    EXPECT_EQ(text(query(2)), "Flowchart");
    EXPECT_EQ(text(query(3)), "RouteMap");
    EXPECT_EQ(text(query(4)), "a note");
    // Four answered queries leave three recorded ids, so asking twice or under another id would
    // show here.
    EXPECT_EQ(formItem.askedIds, (std::vector<std::int32_t>{7, 7, 7})) << "by the site's item id";
    // Starts as TRUE so that the FALSE below must come from the message. Codes 1 and 5 have no
    // answer even though the form item has all its texts.
    LRESULT answer = TRUE;
    query(1, &answer);
    EXPECT_EQ(answer, FALSE);
    query(5, &answer);
    EXPECT_EQ(answer, FALSE);

    // With the title interface gone, code 0 falls back to kindText; kindName is still set but
    // belongs to code 2.
    formItem.withdraw(IFormItemTitle::iid);
    formItem.kindText = wide("Field");
    EXPECT_EQ(text(query(0)), "Field") << "without a title the kind's text";
}

TEST_F(MessageHookTest, WithoutAnAnswerTheKindNameComesFromTheClassAndTheNameFromTheStatusText) {
    LRESULT answer = TRUE;
    query(2, &answer);
    EXPECT_EQ(answer, FALSE) << "the control's own class is not a form element class";
    // The same query now succeeds because the control's class id is one that has a kind name.
    control->classId = com::guid("12735FB0-15FD-11D4-9403-008048DA11F9");
    EXPECT_EQ(text(query(2, &answer)), "Panel");
    EXPECT_EQ(answer, TRUE);

    // The name ends before the bracketed key, and the blank in front of the bracket goes too.
    host.statusText = wide("Approval (Ctrl+F5)");
    EXPECT_EQ(text(query(3, &answer)), "Approval");
    EXPECT_EQ(answer, TRUE);
    host.statusText = orsa::BasicString();
    query(3, &answer);
    EXPECT_EQ(answer, FALSE);
}

TEST_F(MessageHookTest, ShortCutKeysMatchTheirModifiersAndActivateTheControl) {
    const auto keyMessage = [](UINT message, WPARAM key, bool context) {
        MSG m;
        m.message = message;
        m.wParam = key;
        // Bit 29 of a key message's lParam is set by Windows while Alt is held.
        m.lParam = context ? (LPARAM(1) << 29) : 0;
        return m;
    };
    const auto withKeys = [](std::uint32_t modifiers, const std::function<void()>& check) {
        platform::InputEvent event;
        event.kind = platform::InputEvent::Kind::pointerMove;
        event.modifiers = modifiers;
        // The modifiers hold for the life of this scope, so the check has to run inside it.
        platform::InputEventScope scope(event);
        check();
    };
    control->setShortCut(tavo::ShortCut('A', tavo::ShortCut::kCtrl | tavo::ShortCut::kAlt));
    withKeys(platform::kCtrl | platform::kAlt, [&] {
        EXPECT_TRUE(control->isShortCutKey(keyMessage(WM_KEYDOWN, 'A', true)));
        EXPECT_FALSE(control->isShortCutKey(keyMessage(WM_CHAR, 'A', true))) << "characters are not shortcuts";
        EXPECT_TRUE(control->isMnemonicKey(keyMessage(WM_CHAR, 'A', true)));
    });
    EXPECT_TRUE(control->hasFocus()) << "a shortcut activates the control";

    // Windows reports a key pressed with Alt alone as WM_SYSKEYDOWN, and with Ctrl and Alt
    // together as WM_KEYDOWN; the two shortcuts are therefore tried with different messages.
    control->setShortCut(tavo::ShortCut('A', tavo::ShortCut::kAlt));
    withKeys(platform::kAlt, [&] {
        EXPECT_FALSE(control->isShortCutKey(keyMessage(WM_KEYDOWN, 'A', true))) << "Alt counts there only with Ctrl";
        EXPECT_TRUE(control->isShortCutKey(keyMessage(WM_SYSKEYDOWN, 'A', true)));
    });
    control->setMode(0);
    // The same message and modifiers matched just above, so the refusal comes from mode 0.
    withKeys(platform::kAlt, [&] { EXPECT_FALSE(control->isShortCutKey(keyMessage(WM_SYSKEYDOWN, 'A', true))); });
}

}  // namespace
}  // namespace control_base_test
