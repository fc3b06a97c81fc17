// The control's timers, middle-button panning, the cancel of every gesture and the
// status texts of the selection's place and size.
#include <algorithm>
#include <string>
#include <vector>

#include "WindowedControlFixture.h"
#include "services/band_manager.h"
#include "services/command_handler.h"
#include "control/base/InplaceTextEditor.h"
#include "services/pan_cursor.h"
#include "schemamodel/item_interfaces.h"

namespace drafel::testing {
namespace {

// Keeps the text and the enabled state a status query gives.
class StatusRecorder : public com::ComObjectRoot, public ICommandUIState {
  public:
    // The table is static, so the pointer handed out stays valid after the call. It lists one
    // interface and must end with endOfMap.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<StatusRecorder, ICommandUIState>(), com::endOfMap()};
        return map;
    }
    tavo::CompositeID getCommand() override { return {}; }
    std::int32_t getListIndex() override { return 0; }
    void setEnabled(bool on) override { enabled = on; }
    void setChecked(bool) override {}
    // Kept as UTF-8 so that the tests can compare it with plain char literals.
    void setText(const orsa::BasicString& value) override { text = orsa::toUtf8(value); }
    void setDescription(const orsa::BasicString&) override {}
    void setSecondText(const orsa::BasicString&) override {}

    std::string text;
    // Starts false, so a true value after a query proves that the control called setEnabled(true).
    bool enabled = false;
};

// The helpers here build a scrollable view, encode mouse positions and reach the platform's
// recording objects behind the control's interfaces.
class TimersPanningTest : public WindowedControlFixture {
  protected:
    // A schema far larger than the window, so that both scroll bars show.
    void makeScrollable() {
        add("wide");
        // The rectangle is left, top, right, bottom. Its right and bottom edges at 3000 and 2000
        // are what the scroll ranges grow to hold.
        models["wide"]->setRect({10, 10, 3000, 2000});
        // Must follow setRect, since the ranges come from the item's place. Without scroll bars a
        // middle click starts no panning, and the tests built on this helper would fail at their
        // first check.
        control->updateScrollBars();
    }
    LPARAM pointParam(std::int32_t x, std::int32_t y) {
        // Packs a point as mouse messages do, x in the low word and y in the high word: (200, 150)
        // becomes 0x009600C8. The masks keep a negative x from setting bits in y's half.
        return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
    }
    // The same call starts panning and, while panning runs, ends it. The handler returns 0 in both
    // cases, and also when there is nothing to scroll.
    void middleClick(std::int32_t x, std::int32_t y) {
        EXPECT_EQ(control->panning.onMiddleButtonDown(pointParam(x, y)), 0);
    }
    std::int32_t largestScrollX() {
        std::int32_t posX, pageEndX, rangeX, posY, pageEndY, rangeY;
        control->computeScrollRanges(posX, pageEndX, rangeX, posY, pageEndY, rangeY);
        // pageEndX - posX is the width of the visible page, so the result is the last position
        // that still fills it. With position 100, page end 500 and range 3000 it is 3000 - 400 =
        // 2600.
        return rangeX - (pageEndX - posX);
    }
    void TearDown() override {
        // The test's own references to the line models go first, before the fixture takes down
        // what they belong to.
        lineModels.clear();
        WindowedControlFixture::TearDown();
    }
    // Goes from the interface the control holds to the platform's class, which can tell whether
    // the cursor is shown and where its anchor is.
    platform::PanCursor* panCursor() { return platform::PanCursor::from(control->panning.panCursor()); }
    const platform::BandManager& bands() {
        // The static_cast is right only because the id asked for belongs to the same interface, so
        // the two must be changed together.
        return *platform::BandManager::from(static_cast<IBandManager*>(process->getService(IBandManager::iid)));
    }

    // Holds the models of lines made inside a test until TearDown; shapes made with add() are
    // found in the fixture's models by name instead.
    std::vector<tavo::InterfacePtr<IItemModel>> lineModels;
};

TEST_F(TimersPanningTest, PanningMovesOneAxisPerTickByHalfTheDistanceAndStaysInTheRange) {
    makeScrollable();
    struct Case {
        const char* what;
        tavo::Point startScroll;
        tavo::Point pointerOffset;  // from the anchor, client pixels
        tavo::Point scrollAfterTick;
    };
    // A tick takes the axis with the larger distance, y on a tie, and adds half of it. So -11
    // gives -5 and 100 becomes 95; -30 against 20 gives -15 on x and leaves y alone; from 3, half
    // of -40 would lead to -17 and is held at 0.
    const std::vector<Case> cases = {
        {"nine pixels away: inside the dead zone", {100, 100}, {9, 0}, {100, 100}},
        {"ten pixels right: half of it", {100, 100}, {10, 0}, {105, 100}},
        {"ten pixels up: half of it, rounded toward zero", {100, 100}, {0, -11}, {100, 95}},
        {"a tie moves the y axis only", {100, 100}, {30, 30}, {100, 115}},
        {"past the left edge stops at 0", {3, 100}, {-40, 0}, {0, 100}},
        {"farther along x than y moves x only", {100, 100}, {-30, 20}, {85, 100}},
    };
    const tavo::Point anchor{200, 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because the tick of the case before has moved the view.
        control->scrollPos = c.startScroll;
        middleClick(anchor.x, anchor.y);
        ASSERT_TRUE(control->panning.isActive());
        // The pointer has to be in place before the clock moves, since the tick measures its
        // distance from the anchor.
        pointAt(anchor.x + c.pointerOffset.x, anchor.y + c.pointerOffset.y);
        // Exactly one tick, so the expected position shows a single step and not a sum.
        platform::advanceVirtualClock(Panning::kTickMs);
        EXPECT_EQ(control->scrollPos, c.scrollAfterTick);
        // Without this stop the next case's first click would end the panning instead of starting
        // it.
        middleClick(anchor.x, anchor.y);  // the second click stops it
        EXPECT_FALSE(control->panning.isActive());
    }

    // Past the range end the view stops at the largest position, tick after tick.
    control->scrollPos = {largestScrollX() - 3, 0};
    middleClick(anchor.x, anchor.y);
    pointAt(anchor.x + 150, anchor.y);
    // A distance of 150 asks for 75 pixels a tick with 3 left, so the first tick already reaches
    // the limit and the other two show that the view does not creep past it.
    platform::advanceVirtualClock(3 * Panning::kTickMs);
    EXPECT_EQ(control->scrollPos.x, largestScrollX());
    // This is the position the window's scroll bar holds, kept apart from scrollPos, so both have
    // to be checked.
    EXPECT_EQ(control->GetScrollPos(SB_HORZ), largestScrollX()) << "the scroll bar follows";
}

TEST_F(TimersPanningTest, PanningHoldsTheCaptureAndTheCursorUntilStopped) {
    makeScrollable();
    middleClick(200, 150);
    ASSERT_TRUE(control->panning.isActive());
    EXPECT_EQ(control->panning.anchor(), (tavo::Point{200, 150}));
    EXPECT_TRUE(control->hasCapture());
    // An assertion that ends the test, because the next lines go through the pointer.
    ASSERT_NE(panCursor(), nullptr);
    EXPECT_TRUE(panCursor()->isShown());
    EXPECT_EQ(panCursor()->anchor(), (tavo::Point{200, 150}));

    control->panning.stop();
    EXPECT_FALSE(control->panning.isActive());
    EXPECT_FALSE(control->hasCapture());
    // The cursor object outlives the panning: stop() hides it but does not let it go, so it can
    // still be asked here.
    EXPECT_FALSE(panCursor()->isShown());
    // The pan timer is gone: the pointer far away scrolls nothing any more.
    const tavo::Point before = control->scrollPos;
    // The pointer is now 190 right of and 140 below the old anchor. A timer still running would
    // move x by 95 on each of the five ticks.
    pointAt(390, 290);
    platform::advanceVirtualClock(5 * Panning::kTickMs);
    EXPECT_EQ(control->scrollPos, before);
}

TEST_F(TimersPanningTest, AMiddleClickWithoutScrollBarsStartsNothing) {
    add("small");
    // The scroll bars are worked out for the small item, so the click is refused for a computed
    // state and not for one never set up.
    control->updateScrollBars();
    middleClick(200, 150);
    EXPECT_FALSE(control->panning.isActive());
    EXPECT_FALSE(control->hasCapture());
    EXPECT_FALSE(control->panning.panCursor()) << "no cursor is made for nothing";
}

TEST_F(TimersPanningTest, CancelInteractionEndsEveryGestureAndSaysWhetherThereWasOne) {
    EXPECT_FALSE(control->cancelInteraction(0)) << "nothing in progress";

    makeScrollable();
    // The gestures are started by direct calls and left running together, so that one cancel has
    // to end them all.
    middleClick(200, 150);
    // A rubber band from client pixel (0, 0) is a real band.
    control->rubberBand.beginRubberBand({0, 0});
    control->rubberBand.showRubberBand({0, 0, 50, 40});
    // A shape tool pressed and dragged.
    control->insertion.chooseTool(kDecorationKind);
    // press() sets the first corner and track() the opposite one. Only the movement between them
    // gives a spanned rectangle and sets hasMoved().
    control->insertion.press({10, 10});
    control->insertion.track({60, 60});
    // These two assertions make sure there is something to clear; otherwise the checks after the
    // cancel would pass on a tool that never moved.
    ASSERT_NE(control->insertion.spannedRect(), tavo::Rect{});
    ASSERT_TRUE(control->insertion.hasMoved());

    // True means that at least one gesture was running, whatever their number.
    EXPECT_TRUE(control->cancelInteraction(0));
    EXPECT_FALSE(control->panning.isActive());
    EXPECT_FALSE(control->insertion.isActive());
    EXPECT_EQ(control->insertion.spannedRect(), tavo::Rect{});
    EXPECT_FALSE(control->insertion.hasMoved());
    // The start carries a present flag because (0, 0) is a valid starting point, so the point
    // alone could not tell a band from none.
    EXPECT_FALSE(control->rubberBand.rubberBandStart().present);
    EXPECT_FALSE(control->rubberBand.rubberBandShown());
    EXPECT_EQ(control->rubberBand.rubberBandRect(), tavo::Rect{});
    EXPECT_FALSE(control->hasCapture());
    EXPECT_FALSE(control->cancelInteraction(0)) << "all ended";
}

TEST_F(TimersPanningTest, CancellingARubberBandReleasesOnlyTheControlsOwnCapture) {
    pelta::Window other;
    // A second child of the same parent, needed because the capture belongs to one window of the
    // thread at a time.
    ASSERT_TRUE(other.attach(parent.hwnd(), pelta::AttachOptions{RECT{500, 0, 600, 100}, true, false}));
    other.SetCapture();
    control->rubberBand.cancelRubberBand();
    EXPECT_TRUE(other.hasCapture()) << "no band: nothing at all happens";

    // Beginning a band does not take the capture. If it did, the other window would have lost it
    // here and the check below would fail.
    control->rubberBand.beginRubberBand({5, 5});
    control->rubberBand.cancelRubberBand();
    EXPECT_TRUE(other.hasCapture()) << "another window's capture stays";

    control->rubberBand.beginRubberBand({5, 5});
    // Takes the capture away from the other window, so this time the cancel finds the control as
    // its holder and releases it.
    control->SetCapture();
    control->rubberBand.cancelRubberBand();
    EXPECT_FALSE(control->hasCapture());
    other.detach();
}

TEST_F(TimersPanningTest, CancellingTheLineToolRemovesTheHalfDrawnLineFromTheSchema) {
    IGraphicalSchema* schema = control->getCurrentSchema();
    // Starting the line tool already puts a line into the schema, adds its view to the items and
    // takes a snapshot of the state before it. Cancel has to take back all three.
    control->insertion.startDecorativeLine();
    auto line = tavo::queryInterface<ISchemaItem>(control->insertion.placingLine().get());
    ASSERT_TRUE(line);
    ASSERT_EQ(control->items.size(), 1u);
    ASSERT_TRUE(control->insertion.hasPendingSnapshot());
    // Read while the line is still in the schema, since it is looked up again after the cancel,
    // when -1 must come back.
    const std::int32_t id = line->getId();
    ASSERT_NE(schema->findElementIndex(id), -1);

    control->insertion.cancel();
    EXPECT_FALSE(control->insertion.isActive());
    EXPECT_EQ(control->insertion.toolKind(), 1) << "the tool kind stays";
    EXPECT_FALSE(control->insertion.placingLine());
    EXPECT_EQ(schema->findElementIndex(id), -1);
    EXPECT_TRUE(control->items.empty());
    // The snapshot is dropped and not committed; a commit would have left one step in the undo
    // history.
    EXPECT_FALSE(control->insertion.hasPendingSnapshot());
    EXPECT_EQ(control->undoCount(), 0u) << "no undo step is left behind";
}

// The click-edit delay: editing begins only when nothing changed since the click.
TEST_F(TimersPanningTest, TheClickEditTimerBeginsEditingOnlyWhenNothingChanged) {
    struct Case {
        const char* what;
        bool pending;
        bool moveWindow;
        bool holdButton;
        bool loseFocus;
        bool editing;
    };
    // In each row but the first, one condition is broken and the others hold, so a failure points
    // at the check that is missing.
    const std::vector<Case> cases = {
        {"a click and nothing else", true, false, false, false, true},
        {"the timer runs but no click armed it", false, false, false, false, false},
        {"the window moved", true, true, false, false, false},
        {"the button is still down", true, false, true, false, false},
        {"the focus went elsewhere", true, false, false, true, false},
    };
    ISchemaItem* shape = add("shape");
    models["shape"]->setRect({20, 20, 120, 80});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Position, focus and selection are restored for each case, because the case before may
        // have moved the window or taken the focus.
        control->moveTo(kControlRect);
        control->SetFocus();
        select({"shape"}, "shape");
        // Arming sets the pending mark and starts the timer. The other branch starts the same
        // timer alone, so it fires with no click to act on.
        if (c.pending)
            control->titleEditing.armClickTimer();
        else
            control->SetTimer(TitleEditing::kClickTimerId, TitleEditing::kClickDelayMs);
        // The changes must come after arming: made earlier, they would be part of the state the
        // click was made in and would not stop the edit.
        if (c.moveWindow) control->moveTo({10, 0, 410, 300});
        if (c.loseFocus) parent.SetFocus();
        // The scope object ends with this statement, but the button counts as down until the
        // release is sent below. The point lies well away from the shape, so the press is no
        // second click on it.
        if (c.holdButton) platform::InputEventScope down(press(platform::Button::left, 500, 500));

        platform::advanceVirtualClock(TitleEditing::kClickDelayMs);
        if (c.holdButton) {
            platform::InputEvent up = press(platform::Button::left, 500, 500);
            // press() builds a button-down event, so its kind is changed to make the matching
            // release. Without it the button would still be held in the next case.
            up.kind = platform::InputEvent::Kind::buttonUp;
            platform::InputEventScope release(up);
        }
        EXPECT_EQ(control->titleEditing.editedItemId(), c.editing ? shape->getId() : -1);
        // The editor pointer is tested first because it may be null. An editor may also exist
        // without a text box, which counts as not editing.
        EXPECT_EQ(control->titleEditing.inplaceEditor() && control->titleEditing.inplaceEditor()->hasTextBox(), c.editing);
        if (c.editing) {
            EXPECT_FALSE(control->titleEditing.isClickPending());
            // Ends the edit, so that the check below sees -1 unless the timer has started a new
            // one.
            control->titleEditing.inplaceEditor()->close();
        }
        // The timer fires once.
        platform::advanceVirtualClock(2 * TitleEditing::kClickDelayMs);
        EXPECT_EQ(control->titleEditing.editedItemId(), -1);
    }
}

TEST_F(TimersPanningTest, StatusTextsShowThePositionAndTheSize) {
    struct Case {
        tavo::Rect bounds;
        const char* position;
        const char* size;
    };
    // The size is right - left by bottom - top: 92 - 12 = 80 and 100 - 40 = 60. The second row has
    // a negative left edge, where 0 - (-5) gives 5.
    for (const Case& c : {Case{{12, 40, 92, 100}, "12, 40", "80 x 60"}, Case{{-5, 0, 0, 7}, "-5, 0", "5 x 7"},
                          Case{{}, "0, 0", "0 x 0"}}) {
        // With both flags false no band is asked to refresh; the texts are worked out from the
        // stored bounds when the commands are queried.
        control->setStatusBounds(0, c.bounds, false, false);
        // makeObject gives a plain pointer whose reference the test owns, hence the Release calls
        // at the end of the loop.
        auto* position = com::makeObject<StatusRecorder>();
        auto* size = com::makeObject<StatusRecorder>();
        control->updatePositionStatus(position);
        control->updateSizeStatus(size);
        EXPECT_EQ(position->text, c.position);
        EXPECT_EQ(size->text, c.size);
        EXPECT_TRUE(position->enabled && size->enabled);
        position->Release();
        size->Release();
    }
}

TEST_F(TimersPanningTest, LiveBoundsAskTheBandsAgainForTheChangedStatusCommands) {
    struct Case {
        bool position;
        bool size;
        std::vector<std::int32_t> refreshed;
    };
    const std::vector<Case> cases = {{true, false, {505}}, {false, true, {506}}, {true, true, {505, 506}}};
    for (const Case& c : cases) {
        // The requests pile up over the whole test, so each case compares the growth and not the
        // total.
        const std::size_t before = bands().refreshRequests().size();
        control->setStatusBounds(0, {1, 2, 3, 4}, c.position, c.size);
        EXPECT_EQ(control->selectionBounds, (tavo::Rect{1, 2, 3, 4}));
        // One request even when both texts changed: the two commands travel together in a single
        // list.
        ASSERT_EQ(bands().refreshRequests().size(), before + 1);
        std::vector<std::int32_t> numbers;
        for (const auto& command : bands().refreshRequests().back()) {
            EXPECT_EQ(command.group, GUID{}) << "the platform's standard commands";
            numbers.push_back(command.number);
        }
        EXPECT_EQ(numbers, c.refreshed);
    }
    const std::size_t before = bands().refreshRequests().size();
    control->setStatusBounds(0, {5, 6, 7, 8}, false, false);
    // The flags govern only the refresh. The bounds are stored either way.
    EXPECT_EQ(control->selectionBounds, (tavo::Rect{5, 6, 7, 8}));
    EXPECT_EQ(bands().refreshRequests().size(), before) << "nothing changed, nothing asked";
}

TEST_F(TimersPanningTest, SelectionBoundsAreTheShapesOrTheLinesWhenOnlyLinesAreSelected) {
    add("a");
    add("b");
    models["a"]->setRect({10, 20, 50, 60});
    models["b"]->setRect({100, 30, 140, 90});
    // Builds a line as the control would hold it: an element of kind 1 with its points, then its
    // view, which needs the control as owner and a place among the items.
    auto addLine = [&](std::vector<tavo::Point> points) {
        tavo::InterfacePtr<IItemModel> model = createSchemaElement(*control->getCurrentSchema(), 1);
        tavo::queryInterface<ILineModel>(model.get())->setPoints(points);
        auto* line = static_cast<ISchemaItem*>(itemViewOf(*model));
        line->setOwner(control);
        control->items.emplace_back(line);
        lineModels.push_back(model);
        return line;
    };
    // This line reaches left to 0 and down to 300, beyond both shapes, so counting it by mistake
    // would change the expected rectangle.
    ISchemaItem* first = addLine({{0, 0}, {0, 300}});
    ISchemaItem* second = addLine({{200, 100}, {400, 100}});
    auto rectOf = [](ISchemaItem* item) {
        tavo::Rect rect;
        item->getRect(rect);
        return rect;
    };

    // The line stands between the two shapes, so leaving it out must not end the walk before b is
    // reached. The shapes alone give left 10, top 20, right 140 and bottom 90.
    control->selection = {tavo::InterfacePtr<ISchemaItem>(item("a")), tavo::InterfacePtr<ISchemaItem>(first),
                          tavo::InterfacePtr<ISchemaItem>(item("b"))};
    control->updateSelectionBounds();
    EXPECT_EQ(control->selectionBounds, (tavo::Rect{10, 20, 140, 90})) << "the line does not count";

    control->selection = {tavo::InterfacePtr<ISchemaItem>(first), tavo::InterfacePtr<ISchemaItem>(second)};
    control->updateSelectionBounds();
    // The rectangles are asked from the lines themselves, so the test does not assume how a line's
    // rectangle follows from its points.
    const tavo::Rect a = rectOf(first), b = rectOf(second);
    EXPECT_EQ(control->selectionBounds, (tavo::Rect{std::min(a.left, b.left), std::min(a.top, b.top),
                                                    std::max(a.right, b.right), std::max(a.bottom, b.bottom)}));

    control->selection.clear();
    // With nothing selected the bounds go back to empty and do not keep the last selection's
    // place.
    control->updateSelectionBounds();
    EXPECT_EQ(control->selectionBounds, tavo::Rect{});
}

}  // namespace
}  // namespace drafel::testing
