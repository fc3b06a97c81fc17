// The control's message map, the loss of the mouse capture, the window's detach,
// pinch zoom and the print notice.
#include <cmath>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "schemamodel/class_ids.h"
#include "services/pan_cursor.h"
#include "tavo/exception.h"

namespace drafel::testing {
namespace {

// A touch gesture at a screen point that is not a zoom.
class PanGesture : public com::ComObjectRoot, public pelta::IGesture {
  public:
    // Only IGesture is listed, so a query for IZoomGesture on this object finds no entry. That is
    // how onGesture can tell it from a pinch.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<PanGesture, pelta::IGesture>(), com::endOfMap()};
        return map;
    }
    void getLocation(POINT& point) override { point = location; }
    bool isEnd() override { return true; }
    POINT location{};
};

// A pinch at a screen point with the zoom it reports.
class FakeGesture : public com::ComObjectRoot, public pelta::IZoomGesture {
  public:
    // The zoom interface builds on IGesture, and both are listed so that the object answers
    // whichever of the two it is asked for.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<FakeGesture, pelta::IZoomGesture>(),
                                                  com::entry<FakeGesture, pelta::IGesture>(), com::endOfMap()};
        return map;
    }
    void getLocation(POINT& point) override { point = location; }
    bool isEnd() override { return end; }
    float getZoom() override { return zoom; }

    POINT location{};
    // No test here sets this, so each pinch reports itself as still going on.
    bool end = false;
    // Counted like the control's zoomNumerator: 125.0f is expected to end up as 125.
    float zoom = 100.0f;
};

class WindowMessagesTest : public GestureFixture {
  protected:
    // Calls the message map directly, so a test sees both the answer whether the message was taken
    // and the result the map wrote.
    BOOL send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD mapId = 0) {
        return control->ProcessWindowMessage(control->hwnd(), message, wParam, lParam, result, mapId);
    }
    // Takes client coordinates and stores the screen point, because a gesture reports its place on
    // the screen. The parent stands at an offset, so the two differ. In a call such as
    // onGesture(gestureAt(...).get()) the temporary pointer lives until the call has returned.
    tavo::InterfacePtr<FakeGesture> gestureAt(std::int32_t clientX, std::int32_t clientY, float zoom) {
        auto gesture = tavo::InterfacePtr<FakeGesture>::adopt(com::makeObject<FakeGesture>());
        POINT screen{clientX, clientY};
        control->ClientToScreen(&screen);
        gesture->location = screen;
        gesture->zoom = zoom;
        return gesture;
    }
    platform::PanCursor* panCursorOf() { return platform::PanCursor::from(control->panning.panCursor()); }
    // The schema is made scrollable first, since panning cannot start without scroll bars. The
    // press lands in the middle of the 400 by 300 control. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void startPanning() {
        makeScrollable();
        deliver(platform::InputEvent::Kind::buttonDown, 200, 150, 0, platform::Button::middle);
        ASSERT_TRUE(control->panning.isActive());
    }
};

// The result starts at 77 to show who wrote it: a message that is not taken must leave 77, one
// that is taken must set 0.
TEST_F(WindowMessagesTest, TheMapAnswersOnlyMapZeroAndAlwaysTakesTheMiddlePress) {
    LRESULT result = 77;
    EXPECT_FALSE(send(WM_MBUTTONDOWN, 0, pointParam(10, 10), result, 1));
    EXPECT_EQ(result, 77);
    // No scroll bars: panning cannot start, yet the press is the control's.
    EXPECT_TRUE(send(WM_MBUTTONDOWN, 0, pointParam(10, 10), result));
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(control->panning.isActive());
    // Set again, because the press before has already left 0 here and a second 0 would prove
    // nothing.
    result = 77;
    EXPECT_TRUE(send(WM_CAPTURECHANGED, 0, 0, result));
    EXPECT_EQ(result, 0);
}

// Both presses hit the same point inside the item. The first makes it the current item and fires
// OnActivate, so the answer is 1. The second finds it current already, fires nothing and answers
// 0, and the log keeps its single entry.
TEST_F(WindowMessagesTest, APressAnswersOneWhenItFiredTheEventsItHeldBack) {
    addAt("a", {10, 10, 60, 40});
    // The drag loop finds no input and ends at once.
    EXPECT_EQ(control->SendMessage(WM_LBUTTONDOWN, 0, pointParam(30, 20)), 1) << "OnActivate of the new current item";
    EXPECT_EQ(recorder->log, (Log{"OnActivate"}));
    EXPECT_EQ(control->SendMessage(WM_LBUTTONDOWN, 0, pointParam(30, 20)), 0) << "nothing changed";
    EXPECT_EQ(recorder->log.size(), 1u);
}

// The key goes in as an input event for the focused window instead of a handler call, so the way
// through the map is tested too. The empty item list and the name of the undo step show that the
// Delete handler ran.
TEST_F(WindowMessagesTest, KeysReachTheControlsKeyHandlersThroughTheMap) {
    addAt("a", {10, 10, 60, 40});
    select({"a"}, "a");
    platform::deliverInputEvent(key(VK_DELETE));
    EXPECT_TRUE(control->items.empty());
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_REMOVE_ITEMS"));
}

TEST_F(WindowMessagesTest, LosingTheCaptureStopsPanningAndEndsABandUnlessTheControlKeepsIt) {
    struct Case {
        const char* what;
        bool pan;
        bool toControl;  // the message names the control itself as the new holder
        bool bandKept;
    };
    const std::vector<Case> cases = {
        {"band, another window takes the capture", false, false, false},
        {"band, the control takes the capture itself", false, true, true},
        // Last: panning needs a schema larger than the window, whose item fills the space.
        {"panning, capture gone", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pan) {
            startPanning();
        } else {
            // The band must really exist before the message is sent, otherwise the cases that
            // expect it to be gone would pass without testing anything.
            leftPress(300, 250);  // empty space: a band starts
            ASSERT_TRUE(control->rubberBand.rubberBandStart().present);
        }
        LRESULT result = 1;
        // For WM_CAPTURECHANGED, lParam names the window that gains the capture. The control must
        // compare it with its own window: taking the capture itself must not end the band it has
        // just started.
        const LPARAM holder = c.toControl ? static_cast<LPARAM>(control->hwnd().id) : static_cast<LPARAM>(parent.hwnd().id);
        EXPECT_TRUE(send(WM_CAPTURECHANGED, 0, holder, result));
        EXPECT_EQ(result, 0);
        EXPECT_FALSE(control->panning.isActive());
        // Only this case started panning, so only here is there a shown cursor to be hidden.
        if (c.pan) {
            EXPECT_FALSE(panCursorOf()->isShown());
        }
        EXPECT_EQ(control->rubberBand.rubberBandStart().present, c.bandKept);
        // Ends a band that was kept and releases the button, so the next case starts with no
        // gesture running.
        control->cancelInteraction(0);
        deliver(platform::InputEvent::Kind::buttonUp, 300, 250);
    }
}

// The window goes away in the middle of panning, with no button release and no cancel before it.
// TearDown asks isWindow first, so it does not detach a second time.
TEST_F(WindowMessagesTest, DetachingTheWindowHidesThePanCursor) {
    startPanning();
    // Without this check the test would also pass if the cursor had never been shown.
    ASSERT_TRUE(panCursorOf()->isShown());
    control->detach();
    EXPECT_FALSE(panCursorOf()->isShown());
}

// The zoom is held between 50 and 200: 30 becomes 50 and 250 becomes 200, while 125 is taken as it
// is. The fraction of 200.9 does not survive either.
TEST_F(WindowMessagesTest, PinchZoomKeepsThePointUnderTheFingersWithinFiftyAndTwoHundred) {
    struct Case {
        float zoom;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {{30.0f, 50}, {250.0f, 200}, {200.9f, 200}, {125.0f, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        // Each case starts at 100 and unscrolled, so that the zoom and position left by the case
        // before do not count.
        control->zoomNumerator = 100;
        control->scrollPos = {0, 0};
        const tavo::Point fingers{200, 150};
        // The model point under the fingers is taken before the zoom changes; the same client
        // point is converted again afterwards and must give nearly the same model point.
        tavo::Point before = fingers;
        control->clientToModelPoint(before);
        EXPECT_TRUE(control->onGesture(gestureAt(fingers.x, fingers.y, c.zoom).get()));
        EXPECT_EQ(control->zoomNumerator, c.expected);
        EXPECT_GE(control->scrollPos.x, 0);
        EXPECT_GE(control->scrollPos.y, 0);
        // The scroll position may not go below 0, so the point cannot always be kept. At 50 the
        // model x of 200 lies 100 pixels from the origin, and showing it at client x 200 would
        // need a scroll of -100. At 125 it lies at 250, and a scroll of 50 keeps it in place.
        if (control->scrollPos.x > 0 && control->scrollPos.y > 0) {
            tavo::Point after = fingers;
            control->clientToModelPoint(after);
            // Two units of play allow for rounding, as zoom and scroll work on whole numbers.
            EXPECT_NEAR(after.x, before.x, 2);
            EXPECT_NEAR(after.y, before.y, 2);
        }
    }
}

TEST_F(WindowMessagesTest, APinchAtTheSameZoomChangesNothingAndOtherGesturesGoToTheWindow) {
    control->scrollPos = {30, 20};
    // Paints still waiting from the setup are done first, so that the count below changes only if
    // the pinch itself asks for one.
    platform::paintPendingWindows();
    const std::uint32_t paints = control->paintCount();
    // 100.4 comes down to the 100 already set. The gesture still counts as handled, but neither
    // the scroll position nor the picture may change.
    EXPECT_TRUE(control->onGesture(gestureAt(100, 100, 100.4f).get()));
    EXPECT_EQ(control->scrollPos, (tavo::Point{30, 20}));
    platform::paintPendingWindows();
    EXPECT_EQ(control->paintCount(), paints);

    auto pan = tavo::InterfacePtr<PanGesture>::adopt(com::makeObject<PanGesture>());
    // The answer FALSE leaves the gesture to the window.
    EXPECT_FALSE(control->onGesture(pan.get()));
    EXPECT_EQ(control->zoomNumerator, 100);
}

TEST_F(WindowMessagesTest, APinchOnAWindowWithoutAreaTakesAFractionOfNothing) {
    makeScrollable();
    // With a width and height of 0 the place of the fingers cannot be divided by the size of the
    // window. The scroll position is set after the move, so the pinch starts from exactly (40,
    // 30).
    control->moveTo({0, 0, 0, 0});
    control->scrollPos = {40, 30};
    EXPECT_TRUE(control->onGesture(gestureAt(0, 0, 150.0f).get()));
    EXPECT_EQ(control->zoomNumerator, 150);
    // The point under the fingers is the view's corner: the view stays where it was.
    EXPECT_EQ(control->scrollPos, (tavo::Point{40, 30}));
}

TEST_F(WindowMessagesTest, GestureSettingsOnlyInsideTheClientAreaAndNotInTheFormsMode) {
    // The zoomValue of 1.0 differs from the 125 that an answered query writes, so a config that
    // was left alone can be told from one that was filled in.
    const pelta::GestureConfig untouched{false, true, true, false, 1.0f};
    struct Case {
        const char* what;
        std::int32_t mode;
        tavo::Point client;
        bool insertion;
        bool changed;
        bool twoFingerTap;
    };
    // The control is 400 wide, so x = 400 is the first column outside it and (0, 0) the first
    // point inside. The case with the insertion tool comes last because the tool stays chosen
    // until the cancel after the loop.
    const std::vector<Case> cases = {
        {"the form's mode", 0, {50, 50}, false, false, false},
        {"outside the client area", 1, {400, 50}, false, false, false},
        {"inside", 1, {0, 0}, false, true, true},
        {"inside with an insertion tool", 1, {50, 50}, true, true, false},
    };
    control->zoomNumerator = 125;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardFormState::modeOf(*control) = c.mode;
        if (c.insertion) control->insertion.chooseTool(kDecorationKind);
        POINT screen{c.client.x, c.client.y};
        control->ClientToScreen(&screen);
        pelta::GestureConfig config = untouched;
        control->queryGestureConfig(screen, config);
        if (!c.changed) {
            EXPECT_EQ(config.zoom, untouched.zoom);
            EXPECT_EQ(config.pan, untouched.pan);
            EXPECT_EQ(config.rotate, untouched.rotate);
            EXPECT_EQ(config.twoFingerTap, untouched.twoFingerTap);
            EXPECT_EQ(config.zoomValue, untouched.zoomValue);
            continue;
        }
        EXPECT_FALSE(config.pan);
        EXPECT_EQ(config.twoFingerTap, c.twoFingerTap);
        EXPECT_EQ(config.zoomValue, 125.0f);
    }
    control->insertion.cancel();
}

TEST_F(WindowMessagesTest, OnlyTheControlShowingAWaitingSchemaActsOnThePrintNotice) {
    tavo::InterfacePtr<IGraphicalSchema> other;
    ASSERT_TRUE(process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, other.putVoid()));
    IGraphicalSchema* own = control->getCurrentSchema();
    ASSERT_NE(own, nullptr);
    const GUID unrelated = com::guid("0B1D2C3E-0000-4000-8000-000000000001");
    struct Case {
        const char* what;
        GUID id;
        bool dataIsOwn;
        bool waiting;
        bool acts;
    };
    const std::vector<Case> cases = {
        {"another notice", unrelated, true, true, false},
        {"own schema not waiting", kPrintNotificationId, true, false, false},
        {"another control's schema", kPrintNotificationId, false, true, false},
        {"own schema waiting", kPrintNotificationId, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IGraphicalSchema* data = c.dataIsOwn ? own : other.get();
        // The waiting flag belongs to the schema. The control acts only if the notice is the print
        // notice, the data is its own current schema and this flag is set; each of the first three
        // cases breaks one of these conditions.
        data->setPrintRequested(c.waiting);
        bool reachedPrint = false;
        // Acting on the notice may end in an exception from the printing itself. Its text tells
        // whether the control got that far; an exception of another type still fails the test.
        try {
            control->onNotify(c.id, 0, data);
        } catch (const tavo::Exception& error) {
            // Printing itself belongs to a later subject.
            reachedPrint = std::string(error.what()).find("print") != std::string::npos;
        }
        // The flag is cleared only by the control that acts, which is the proof that the last case
        // was taken up. In the others it must stay as it was set.
        EXPECT_EQ(data->isPrintRequested(), c.waiting && !c.acts);
        if (!c.acts) {
            EXPECT_FALSE(reachedPrint);
        }
        // The own schema serves several cases, so the flag is taken back before the next one.
        data->setPrintRequested(false);
    }
    // Data that is not a schema is ignored.
    EXPECT_NO_THROW(control->onNotify(kPrintNotificationId, 1, unknown.get()));
}

}  // namespace
}  // namespace drafel::testing
