// The modal drag loop: it takes the host's queued input itself, reports moves as ticks
// in screen coordinates and Alt as event 18, lets the virtual clock run between steps
// (so timers fire and invalid windows paint), and ends with the release or a cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "pelta/base_window.h"
#include "ui_test_support.h"
#include "win/messages.h"
#include "win/user.h"

namespace {

using platform::Button;
using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

// Records what the loop reports; a test may act on each tick.
class DragClient : public com::ComObjectRoot, public IAnimationClient {
  public:
    // Interface queries are answered from this table, which must end with endOfMap(); Catcher
    // below inherits it and so answers the same interface.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<DragClient, IAnimationClient>(), com::endOfMap()};
        return map;
    }
    // The counted reference keeps the source usable for the answer in onAnimationEvent, and the
    // "source" entry lets a test see that this call came before the first tick.
    void setAnimationSource(IUnknown* s) override {
        source.assign(s);
        calls.push_back("source");
    }
    // The call is logged before the source is answered, so the log keeps the order in which the
    // loop spoke to the client.
    void onAnimationEvent(const AnimationRecord& r) override {
        calls.push_back("event " + std::to_string(r.code));
        // What the control does with Alt: it tells the source.
        if (r.code == kAnimationEventAlt && source) static_cast<IAnimationSource*>(source.get())->notify(2, 0);
    }
    // The text entry carries the screen point and the virtual time, so one comparison of calls
    // checks order, coordinates and timing together.
    void onAnimationTick(const AnimationRecord& r) override {
        calls.push_back("tick " + std::to_string(r.screenX) + "," + std::to_string(r.screenY) + " at " +
                        std::to_string(r.time));
        ticks.push_back(r);
        // The hook runs after the tick is recorded, so a hook that disturbs the loop still leaves
        // its own tick in the list.
        if (onTick) onTick(r);
    }

    tavo::InterfacePtr<IUnknown> source;
    std::vector<std::string> calls;
    std::vector<AnimationRecord> ticks;
    std::function<void(const AnimationRecord&)> onTick;
};

// A window that counts its timer messages.
class ProbeWindow : public pelta::BaseWindow {
  public:
    // FALSE leaves every message but WM_TIMER to the base window, so painting and capture keep
    // their ordinary handling.
    BOOL ProcessWindowMessage(HWND, UINT message, WPARAM, LPARAM, LRESULT& result, DWORD) override {
        if (message != WM_TIMER) return FALSE;
        // Virtual time makes the recorded moments exact: a 30 ms timer gives 30 and 60 on any
        // machine.
        timerTimes.push_back(platform::virtualNow());
        result = 0;
        return TRUE;
    }
    std::vector<std::uint64_t> timerTimes;
};

class DragLoop : public ui_test::ProcessTest {
  protected:
    void SetUp() override {
        ProcessTest::SetUp();
        client_ = tavo::InterfacePtr<DragClient>::adopt(com::makeObject<DragClient>());
    }
    // The window goes first, while the process and its services still exist.
    void TearDown() override {
        window_.destroy();
        ProcessTest::TearDown();
    }

    // The control's window, its client area at (100, 50) on the screen.
    void makeWindow() {
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still run
        // on.
        ASSERT_TRUE(window_.create(nullptr, RECT{100, 50, 500, 350}));
        // From here on queued points count as client points of this window: (10, 20) is reported
        // as (110, 70) on the screen.
        pelta::setInputWindow(window_.hwnd());
    }
    // The button field keeps its default, and a buttonUp pushed this way is the release that ends
    // a drag; one of another button has to be built by hand.
    static void push(Kind kind, std::int32_t x = 0, std::int32_t y = 0, std::uint32_t modifiers = 0) {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.modifiers = modifiers;
        platform::InputQueue::instance().push(e);
    }
    static void pushKey(Kind kind, int key) {
        InputEvent e;
        e.kind = kind;
        e.virtualKey = static_cast<std::uint32_t>(key);
        platform::InputQueue::instance().push(e);
    }
    // The result is 1 for a release and 0 for a cancel, and the out point is written only on a
    // release.
    std::int32_t drag(POINT* out = nullptr) { return ui_->trackDrag(0, client_.get(), out); }

    tavo::InterfacePtr<DragClient> client_;
    ProbeWindow window_;
};

// The first move is reported at time 0 and the next one 20 ms later, the default tick. The release
// at (35, 45) becomes (135, 95) and is not itself a tick, hence "after 2 moves".
TEST_F(DragLoop, MovesAreTicksInScreenCoordinatesAndTheReleaseEndsTheLoop) {
    makeWindow();
    push(Kind::pointerMove, 10, 20);
    push(Kind::pointerMove, 30, 40);
    push(Kind::buttonUp, 35, 45);
    POINT released{-1, -1};
    EXPECT_EQ(drag(&released), 1);
    EXPECT_EQ(released, (POINT{135, 95}));
    EXPECT_EQ(client_->calls, (std::vector<std::string>{"source", "tick 110,70 at 0", "tick 130,90 at 20"}));
    // The cast through IAnimationSource picks one particular IUnknown base, so that the two
    // pointers can be compared as the same object.
    EXPECT_EQ(static_cast<const IUnknown*>(static_cast<const IAnimationSource*>(standIn_->lastDragSource())),
              client_->source.get());
    EXPECT_EQ(lastLine(), "drag: released at 135,95 after 2 moves");
    // The release was taken from the queue as well, so nothing is left over for the host.
    EXPECT_TRUE(platform::InputQueue::instance().empty());
}

// The offset is simply added: (1, 2) plus (7, 9) gives (8, 11), and the release at (3, 4) gives
// (10, 13).
TEST_F(DragLoop, WithoutAWindowTheSettableOffsetMakesTheScreenPoint) {
    standIn_->dragSettings().screenOffset = POINT{7, 9};
    push(Kind::pointerMove, 1, 2);
    push(Kind::buttonUp, 3, 4);
    POINT released{};
    EXPECT_EQ(drag(&released), 1);
    EXPECT_EQ(client_->ticks.at(0).screenX, 8);
    EXPECT_EQ(client_->ticks.at(0).screenY, 11);
    EXPECT_EQ(released, (POINT{10, 13}));
}

// Alt is reported when it goes from up to down, whether a key event or the modifier of a move
// tells of it. While it stays down, further moves and key repeats add nothing; a keyUp makes the
// next press count again.
TEST_F(DragLoop, AltGoingDownIsEvent18AndTheClientCanAnswerTheSource) {
    struct Case {
        const char* name;
        std::function<void()> input;
        int altEvents;
    } cases[] = {
        {"Alt key", [] { pushKey(Kind::keyDown, VK_MENU); }, 1},
        {"move with Alt", [] { push(Kind::pointerMove, 5, 5, platform::kAlt); }, 1},
        {"Alt held over several moves",
         [] {
             push(Kind::pointerMove, 5, 5, platform::kAlt);
             push(Kind::pointerMove, 6, 6, platform::kAlt);
             pushKey(Kind::keyDown, VK_MENU);  // auto-repeat of the held key
         },
         1},
        {"Alt pressed twice",
         [] {
             pushKey(Kind::keyDown, VK_MENU);
             pushKey(Kind::keyUp, VK_MENU);
             pushKey(Kind::keyDown, VK_MENU);
         },
         2},
        {"Shift and Ctrl are no events", [] { push(Kind::pointerMove, 5, 5, platform::kShift | platform::kCtrl); }, 0},
    };
    for (const Case& c : cases) {
        pelta::resetInputState();  // Alt up again (a case may leave it down)
        // A new client starts with an empty call list, so events of an earlier case are not
        // counted again.
        client_ = tavo::InterfacePtr<DragClient>::adopt(com::makeObject<DragClient>());
        c.input();
        push(Kind::buttonUp, 9, 9);
        EXPECT_EQ(drag(), 1) << c.name;
        int events = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const std::string& call : client_->calls) events += call == "event 18";
        EXPECT_EQ(events, c.altEvents) << c.name;
        ASSERT_NE(standIn_->lastDragSource(), nullptr);
        // The client answers each event with notify(2, 0), so the source must hold as many
        // requests as there were events; with none, the loop below has nothing to check.
        EXPECT_EQ(standIn_->lastDragSource()->requests().size(), static_cast<std::size_t>(c.altEvents)) << c.name;
        for (auto& request : standIn_->lastDragSource()->requests())
            EXPECT_EQ(request, (std::pair<std::int32_t, std::int32_t>{2, 0})) << c.name;
    }
}

// The record is read as raw 32-bit words because its layout is the contract here: the code is word
// 2 and the screen point is words 5 and 6. Reordering its fields would fail this test even where
// code using the names still compiles.
TEST_F(DragLoop, TheEventCodeAndPointSitWhereTheClientReadsThem) {
    makeWindow();
    push(Kind::pointerMove, 10, 10);
    pushKey(Kind::keyDown, VK_MENU);
    push(Kind::buttonUp, 10, 10);
    AnimationRecord alt{};
    // The override replaces the recording one, so this client copies the record out and sends no
    // answer to the source.
    struct Catcher : DragClient {
        AnimationRecord* out = nullptr;
        void onAnimationEvent(const AnimationRecord& r) override { *out = r; }
    };
    auto catcher = tavo::InterfacePtr<Catcher>::adopt(com::makeObject<Catcher>());
    catcher->out = &alt;
    EXPECT_EQ(ui_->trackDrag(0, catcher.get(), nullptr), 1);
    std::int32_t words[7];
    // memcpy reads the first 28 bytes without breaking the aliasing rules.
    std::memcpy(words, &alt, sizeof words);
    EXPECT_EQ(words[2], 18);
    // An event carries the pointer where the last move left it.
    EXPECT_EQ(words[5], 110);
    // The window's top at 50 plus the move's y of 10.
    EXPECT_EQ(words[6], 60);
}

TEST_F(DragLoop, EscapeCaptureLossAndTheEndOfInputCancel) {
    struct Case {
        const char* name;
        std::function<void()> end;
        const char* logLine;
        // Whether the window should still own the mouse capture after the loop: a cancel does not
        // release it by itself.
        bool captureKept;
    } cases[] = {
        {"Escape", [] { pushKey(Kind::keyDown, VK_ESCAPE); }, "drag: cancelled by Escape after 1 move", true},
        {"capture lost", [] { push(Kind::captureLost); }, "drag: cancelled: capture lost after 1 move", false},
        {"no input left", [] {}, "drag: cancelled: no input left after 1 move", true},
    };
    makeWindow();
    for (const Case& c : cases) {
        // The capture is taken anew in each round, since the "capture lost" case leaves the window
        // without it.
        window_.SetCapture();
        push(Kind::pointerMove, 10, 10);
        c.end();
        // The point (-1, -1) is a marker no move here produces; finding it unchanged shows that a
        // cancel leaves the out point alone.
        POINT out{-1, -1};
        EXPECT_EQ(drag(&out), 0) << c.name;
        EXPECT_EQ(out, (POINT{-1, -1})) << c.name;
        EXPECT_EQ(lastLine(), c.logLine) << c.name;
        EXPECT_EQ(window_.hasCapture(), c.captureKept) << c.name;
    }
}

// The second tick releases the capture from inside the callback. The loop notices before it
// reports another move, so the two moves and the release still queued do not count.
TEST_F(DragLoop, ACaptureTakenAwayDuringTheLoopCancelsIt) {
    makeWindow();
    window_.SetCapture();
    client_->onTick = [](const AnimationRecord& r) {
        if (r.sequence == 2) ReleaseCapture();
    };
    for (int i = 0; i < 4; ++i) push(Kind::pointerMove, i, i);
    push(Kind::buttonUp, 5, 5);
    EXPECT_EQ(drag(), 0);
    EXPECT_EQ(client_->ticks.size(), 2u);
    EXPECT_EQ(lastLine(), "drag: cancelled: capture lost after 2 moves");
}

// Ticks come at 0, 20, 40 and 60 ms and the timer is due at 30 and 60. The tick at 40 has
// therefore seen one timer message and the tick at 60 two, because a timer due at that same moment
// fires first. Four steps of 20 ms leave the clock at 80.
TEST_F(DragLoop, TimersFireAndInvalidWindowsPaintBetweenTheSteps) {
    makeWindow();
    window_.SetTimer(1, 30);
    std::vector<std::uint32_t> paintsSeen;
    std::vector<std::size_t> timersSeen;
    client_->onTick = [&](const AnimationRecord&) {
        paintsSeen.push_back(window_.paintCount());
        timersSeen.push_back(window_.timerTimes.size());
        window_.InvalidateRect(nullptr);  // the drag feedback moved
    };
    const std::uint32_t paintsBefore = window_.paintCount();
    for (int i = 0; i < 4; ++i) push(Kind::pointerMove, 10 * i, 0);
    push(Kind::buttonUp, 40, 0);
    EXPECT_EQ(drag(), 1);
    std::vector<std::uint32_t> expectedPaints;
    // Tick i sees i more paints than before the drag: the window each tick invalidates is painted
    // once before the next one.
    for (std::uint32_t i = 0; i < 4; ++i) expectedPaints.push_back(paintsBefore + i);
    EXPECT_EQ(paintsSeen, expectedPaints);
    EXPECT_EQ(timersSeen, (std::vector<std::size_t>{0, 0, 1, 2}));
    EXPECT_EQ(window_.timerTimes, (std::vector<std::uint64_t>{30, 60}));
    EXPECT_EQ(platform::virtualNow(), 80u);
}

// The second tick comes one tick length after the first, so at 5 ms instead of 20.
TEST_F(DragLoop, TheTickLengthIsSettable) {
    standIn_->dragSettings().tickMs = 5;
    push(Kind::pointerMove, 1, 1);
    push(Kind::pointerMove, 2, 2);
    push(Kind::buttonUp, 2, 2);
    EXPECT_EQ(drag(), 1);
    EXPECT_EQ(client_->ticks.at(1).time, 5u);
}

// The modifiers of a move are taken over before the client is called, so the callback reads true
// for the first move. The second move carries no modifier and clears Ctrl again without a keyUp.
TEST_F(DragLoop, TheKeyStateFollowsTheEventsOfTheLoop) {
    std::vector<bool> ctrl;
    client_->onTick = [&](const AnimationRecord&) { ctrl.push_back(pelta::isCtrlPressed()); };
    push(Kind::pointerMove, 1, 1, platform::kCtrl);
    push(Kind::pointerMove, 2, 2);
    push(Kind::buttonUp, 2, 2);
    EXPECT_EQ(drag(), 1);
    EXPECT_EQ(ctrl, (std::vector<bool>{true, false}));
}

// A character and the release of the right button are taken and passed over; the move after them
// still arrives as the second tick.
TEST_F(DragLoop, OtherInputDoesNotEndTheLoop) {
    push(Kind::pointerMove, 1, 1);
    InputEvent character;
    character.kind = Kind::character;
    character.character = u'x';
    platform::InputQueue::instance().push(character);
    InputEvent right;
    right.kind = Kind::buttonUp;
    right.button = Button::right;
    platform::InputQueue::instance().push(right);
    push(Kind::pointerMove, 2, 2);
    push(Kind::buttonUp, 2, 2);
    EXPECT_EQ(drag(), 1);
    EXPECT_EQ(client_->ticks.size(), 2u);
}

// The missing client is found before input is read, so the release stays in the queue.
TEST_F(DragLoop, WithoutAClientNothingRuns) {
    push(Kind::buttonUp, 2, 2);
    EXPECT_EQ(ui_->trackDrag(0, nullptr, nullptr), 0);
    EXPECT_EQ(lastLine(), "drag: cancelled: no client");
    EXPECT_FALSE(platform::InputQueue::instance().empty());
}

}  // namespace
