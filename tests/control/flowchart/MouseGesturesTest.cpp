// The control's mouse gestures: the drag threshold, clicks on grouped items, the
// click-edit wait, the band on empty space, read-only and locked presses, double and
// right clicks, pointer moves, tab-order clicks and the wheel.
#include <set>
#include <string>
#include <vector>

#include "GestureFixture.h"
#include "foundation/Module.h"
#include "interfaces/DecorationInterfaces.h"
#include "pelta/cursors.h"
#include "../../items/fakes/TestItem.h"

namespace drafel::testing {
namespace {

// A decoration under the pointer that turns by any angle it is asked to, recording it.
class TurningDecoration : public TestItem, public IDecorationItem {
  public:
    // Answers IDecorationItem here and hands every other interface to TestItem's map through the
    // chain entry.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<TurningDecoration, IDecorationItem>(),
                                                  com::chain<TurningDecoration, TestItem>(), com::endOfMap()};
        return map;
    }
    void drawOutline(const ViewScale&, pixan::_VDC, const tavo::Point&, const tavo::Rect&, std::int32_t,
                     std::int32_t) override {}
    bool intersectsRect(pixan::_VDC, const tavo::Rect&) override { return true; }
    // Returning true accepts the turn, so no angle is refused and the wheel test sees exactly what
    // the control asked for. The angle arrives in radians.
    bool reservedQuery(const tavo::Point&, double angle, std::int32_t) override {
        angles.push_back(angle);
        return true;
    }
    // One entry per query, in call order, so a test can match each wheel turn to its angle by
    // index.
    std::vector<double> angles;
};

// The tests share two items of 50 by 30 pixels in one row. A press at (30, 20) lands on "a", one
// at (130, 20) on "b", and (300, 250) is empty unless a test puts something there.
class MouseGesturesTest : public GestureFixture {
  protected:
    // The base must run first, since adding items and switching the grid both need its control.
    void SetUp() override {
        GestureFixture::SetUp();
        addAt("a", {10, 10, 60, 40});
        addAt("b", {110, 10, 160, 40});
        // Offsets here are the pointer's own; snapping is the drop's business.
        control->setGridEnabled(false);
    }
    // Sends a wheel message straight to the handler and returns whether the handler kept it.
    // WM_MOUSEWHEEL carries screen coordinates, so the client point is converted first. The flag
    // starts as TRUE, so a false result means that the handler itself passed the message on.
    bool wheel(std::int16_t delta, bool ctrl, tavo::Point client = {50, 50}) {
        POINT screen{client.x, client.y};
        control->ClientToScreen(&screen);
        BOOL handled = TRUE;
        // The delta sits in the high word. Going through an unsigned 16-bit value keeps a negative
        // delta from spreading its sign into the bits above: -120 becomes 0xFF88 and nothing more.
        const WPARAM wParam = (static_cast<WPARAM>(static_cast<std::uint16_t>(delta)) << 16) | (ctrl ? MK_CONTROL : 0);
        EXPECT_EQ(control->onMouseWheel(WM_MOUSEWHEEL, wParam, pointParam(screen.x, screen.y), handled), 0);
        return handled == TRUE;
    }
};

// Both limits must be passed before the item moves. The moves and the release are queued before
// the press, because the press runs the drag's own loop, which takes its input from that queue and
// returns when the drag is over.
TEST_F(MouseGesturesTest, ADragStartsOnlyPastThreePixelsAndAHundredMilliseconds) {
    struct Case {
        const char* what;
        tavo::Point to;
        std::uint32_t tickMs;
        int moves;
        bool moves_item;
    };
    // Each of the middle rows fails one limit alone. Three moves at 150 ms are long enough but
    // stay at 3 pixels, which is not past the threshold; two moves at 20 ms go 40 pixels but end
    // too early.
    const std::vector<Case> cases = {
        {"no movement", {30, 20}, 150, 0, false},
        {"three pixels on each axis, long", {33, 23}, 150, 3, false},
        {"far, but let go within 100 ms", {70, 20}, 20, 2, false},
        {"far and long enough", {70, 20}, 150, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select({"a"}, "a");
        // The tick sets how much time the loop sees pass, so the time limit is tested without real
        // waiting.
        ui().dragSettings().tickMs = c.tickMs;
        for (int i = 0; i < c.moves; ++i) queueMove(c.to.x, c.to.y);
        queueRelease(c.to.x, c.to.y);
        leftPress(30, 20);
        // Going from x = 30 to x = 70 shifts the item by 40: its left edge goes from 10 to 50 and
        // its right edge from 60 to 100, while y stays.
        EXPECT_EQ(rectOf("a"), c.moves_item ? (tavo::Rect{50, 10, 100, 40}) : (tavo::Rect{10, 10, 60, 40}));
        // Whether or not the item moved, the finished press must leave no start point behind, or
        // the next press would begin with old state.
        EXPECT_FALSE(control->drag.dragStartPoint().present);
        EXPECT_FALSE(control->drag.dragStarted());
        // The next case presses at (30, 20) again, so the item has to be back under that point.
        models["a"]->setRect({10, 10, 60, 40});
    }
}

// The same Ctrl drop means two things, depending on where the drag was pressed: on the body or the
// frame zone it adds a copy, on a handle it resizes the item and copies nothing.
TEST_F(MouseGesturesTest, CtrlAtTheDropCopiesAfterABodyOrFrameDragAndResizesAfterAHandleDrag) {
    pixan::_VDC device = control->getReferenceDevice();
    struct Case {
        const char* what;
        tavo::Point from;
        std::int32_t frameCode;  // what the selected item answers there
        bool copies;
    };
    // Each case drags its own item at {10, 10, 60, 40} + (0, top); the frame zone lies
    // just outside the selected item's body, away from its handles.
    const std::vector<Case> cases = {
        {"body", {30, 20}, 0, true},
        {"frame zone", {22, 42}, 9, true},
        {"bottom-right handle", {60, 40}, 8, false},
    };
    // Starting at 60 and stepping by 80 gives tops of 70, 150 and 230. Items are 30 high and a
    // copy lands 20 lower, so the first copy ends at 120 and no case reaches the item of the next.
    std::int32_t top = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addAt(c.what, {10, 10 + top, 60, 40 + top});
        select({c.what}, c.what);
        const tavo::Point from{c.from.x, c.from.y + top};
        // Checks that the point really lies in the zone the case names. The item has to be
        // selected by then, because the frame answers for a selected item. A code of 0 stands for
        // the body.
        ASSERT_EQ(item(c.what)->hitTestFrame(device, from), c.frameCode);
        const std::size_t before = control->items.size();
        dragBy(from, {from.x + 40, from.y + 20}, 0, true);
        EXPECT_EQ(control->items.size(), before + (c.copies ? 1u : 0u));
        // A resize is recorded under the same undo name as a move, so the name tells a copy from
        // the rest but not a move from a resize.
        EXPECT_EQ(lastUndoName(), text(c.copies ? "IDS_UNDO_COPY_ITEMS" : "IDS_UNDO_OFFSET_ITEMS"));
        if (!c.copies) {
            // The top-left corner stays and the dragged corner follows the pointer by (40, 20),
            // from (60, 40 + top) to (100, 60 + top).
            EXPECT_EQ(rectOf(c.what), (tavo::Rect{10, 10 + top, 100, 60 + top})) << "the handle resized";
        }
        top += 80;
    }
}

// Alt counts differently depending on when it went down. Pressed while the drag runs, it leaves
// the drop on the grid; held since before the press, it lets the item land freely.
TEST_F(MouseGesturesTest, AltPressedDuringADragLandsTheDropOnTheGridLikeItsOutlineUntilTheNextPress) {
    control->setGridEnabled(true);
    control->setGridStepSize({20, 20});
    addAt("start", {40, 20, 160, 80});
    select({"start"}, "start");
    // With 150 ms per tick the time limit is passed early, so the drag is already running when the
    // Alt key arrives.
    ui().dragSettings().tickMs = 150;
    // Alt goes down once the drag runs: the loop reports it, and the outline keeps
    // snapping to the grid. The drop, with Alt still down, lands where it showed.
    queueMove(110, 60);
    queue(key(VK_MENU));
    queueMove(147, 87, platform::kAlt);
    queueRelease(147, 87, platform::kAlt);
    leftPress(100, 50);
    // If Alt were not really down here, the snapped result below would prove nothing.
    ASSERT_TRUE(pelta::isAltPressed());
    // The pointer went (47, 37) from the press, which puts the corner at (87, 57). On a grid of 20
    // that rounds to (80, 60), and the size of 120 by 60 is kept.
    EXPECT_EQ(rectOf("start"), (tavo::Rect{80, 60, 200, 120}));

    // Alt held from before the next press is no report of that drag's loop: it turns
    // snapping off for that drop.
    queueMove(150, 90, platform::kAlt);
    queueMove(157, 97, platform::kAlt);
    queueRelease(157, 97, platform::kAlt);
    leftPress(140, 90, platform::kAlt);
    // The second drag goes (17, 7) from (140, 90), so the corner lands at (97, 67) exactly, off
    // the grid.
    EXPECT_EQ(rectOf("start"), (tavo::Rect{97, 67, 217, 127}));
}

// A start point has its own "present" flag, so (0, 0) is a valid place to press and must not be
// read as "no drag".
TEST_F(MouseGesturesTest, ADragPressedAtTheClientOriginIsARealDrag) {
    addAt("corner", {0, 0, 50, 30});
    dragBy({0, 0}, {20, 10});
    EXPECT_EQ(rectOf("corner"), (tavo::Rect{20, 10, 70, 40}));
}

// Esc must undo the scrolling that the drag caused as well as the move itself.
TEST_F(MouseGesturesTest, ACancelledDragReturnsTheViewAndChangesNoItem) {
    makeScrollable();
    select({"wide"}, "wide");
    ui().dragSettings().tickMs = 150;
    // Four pixels inside the right edge is close enough for the drag to scroll the view.
    const std::int32_t nearEdge = kControlRect.right - 4;
    for (int i = 0; i < 3; ++i) queueMove(nearEdge, 150);
    // Queued after the moves, so the drag has started and scrolled before the loop meets the Esc.
    queue(key(VK_ESCAPE));
    leftPress(200, 150);
    // This flag outlives the cancelled drag. Without it, a scroll position of zero could also mean
    // that the view never scrolled.
    EXPECT_TRUE(control->drag.dragScrolled()) << "the drag ran into the edge and scrolled";
    EXPECT_EQ(control->scrollPos, (tavo::Point{0, 0}));
    EXPECT_EQ(rectOf("wide"), (tavo::Rect{10, 10, 3000, 2000}));
    EXPECT_FALSE(control->titleEditing.isClickPending()) << "a drag that started is no click";
    EXPECT_FALSE(control->drag.dragging());
}

// Both items belong to group 5. A plain click ends with the clicked member alone, while with Shift
// the whole group stays selected; in both cases the clicked member becomes the current item.
TEST_F(MouseGesturesTest, AClickWithoutDragOnAGroupMemberLeavesItAloneSelectedUnlessShiftIsDown) {
    addAt("g1", {10, 100, 60, 140}, -1, 5);
    addAt("g2", {110, 100, 160, 140}, -1, 5);
    struct Case {
        std::uint32_t modifiers;
        std::vector<std::string> selected;
    };
    const std::vector<Case> cases = {{0, {"g1"}}, {platform::kShift, {"g1", "g2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        // Starts each case with nothing selected and no current item, so the result of one click
        // cannot leak into the next.
        select({}, "-");
        click(30, 120, c.modifiers);
        EXPECT_EQ(selectedNames(), c.selected);
        EXPECT_EQ(currentName(), "g1");
    }
}

// The wait needs the clicked item to be the whole selection before the click, and the control to
// be editable. Each row after the first breaks one of these conditions.
TEST_F(MouseGesturesTest, TheClickEditWaitStartsOnlyOnASecondPlainClickOnTheOnlySelectedItem) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        bool readOnly;
        bool pending;
    };
    const std::vector<Case> cases = {
        {"the only selected item", {"a"}, false, true},
        {"another item was selected", {"b"}, false, false},
        {"two items were selected", {"a", "b"}, false, false},
        {"read-only", {"a"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.before, c.before.front());
        control->readOnly = c.readOnly;
        // The wait depends on what was selected before this click: with only "b" selected, the
        // click selects "a" but starts no wait.
        click(30, 20);
        EXPECT_EQ(control->titleEditing.isClickPending(), c.pending);
        // A double click ends the wait.
        deliver(platform::InputEvent::Kind::doubleClick, 30, 20);
        deliver(platform::InputEvent::Kind::buttonUp, 30, 20);
        EXPECT_FALSE(control->titleEditing.isClickPending());
        control->readOnly = false;
    }
    // A drag of the only selected item is no click.
    select({"a"}, "a");
    // Here the item is the only one selected, as in the pending case, so it is the movement alone
    // that rules the wait out.
    dragBy({30, 20}, {70, 50});
    EXPECT_FALSE(control->titleEditing.isClickPending());
}

// The origin is tried beside an ordinary point because the band's start, like a drag's, is marked
// by a flag and not by a non-zero position.
TEST_F(MouseGesturesTest, APressOnEmptySpaceEmptiesTheSelectionAndStartsABandEvenAtTheOrigin) {
    for (const tavo::Point at : {tavo::Point{0, 0}, tavo::Point{300, 250}}) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        select({"a"}, "a");
        // Cleared after the selection is set up, so the log holds just what the press fires: one
        // OnActivate, although the selection and the current item both change.
        recorder->log.clear();
        leftPress(at.x, at.y);
        EXPECT_TRUE(selectedNames().empty());
        EXPECT_EQ(control->currentItemId, -1);
        EXPECT_EQ(recorder->log, (Log{"OnActivate"}));
        ASSERT_TRUE(control->rubberBand.rubberBandStart().present);
        EXPECT_EQ(control->rubberBand.rubberBandStart().point, at);
        // The capture keeps pointer moves and the release coming to the control when the pointer
        // leaves its window, so it must last exactly as long as the band.
        EXPECT_TRUE(control->hasCapture());
        // Let go where it began: an empty frame selects nothing.
        EXPECT_FALSE(control->onLButtonUp(0, pointParam(at.x, at.y)));
        EXPECT_FALSE(control->rubberBand.rubberBandStart().present);
        EXPECT_FALSE(control->hasCapture());
    }
}

// The band from (100, 100) to (180, 170) holds "inside" completely. "across" reaches x = 220 and
// so is only touched, which does not select it.
TEST_F(MouseGesturesTest, TheBandIsDrawnOnlyWithAreaAndSelectsWhatLiesWhollyInside) {
    addAt("inside", {110, 110, 140, 150});
    addAt("across", {140, 100, 220, 130});
    leftPress(100, 100);
    // Straight down from the press the frame is 70 high but 0 wide, so there is no area to draw
    // yet.
    deliver(platform::InputEvent::Kind::pointerMove, 100, 170);
    EXPECT_FALSE(control->rubberBand.rubberBandShown());
    deliver(platform::InputEvent::Kind::pointerMove, 180, 170);
    EXPECT_TRUE(control->rubberBand.rubberBandShown());
    EXPECT_EQ(control->rubberBand.rubberBandRect(), (tavo::Rect{100, 100, 180, 170}));
    deliver(platform::InputEvent::Kind::buttonUp, 180, 170);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"inside"});
    EXPECT_FALSE(control->rubberBand.rubberBandStart().present);
    EXPECT_FALSE(control->hasCapture());
}

TEST_F(MouseGesturesTest, ABandNearTheEdgeScrollsTheViewAndKeepsItsOrigin) {
    makeScrollable();
    models["wide"]->setRect({10, 500, 3000, 2000});  // below the window: the top stays empty
    // The item was moved behind the control's back, so the scroll range has to be worked out again
    // before the band relies on it.
    control->updateScrollBars();
    leftPress(200, 100);
    // Near the window's right edge (the scroll bars do not count).
    const std::int32_t nearEdge = kControlRect.right - 4;
    deliver(platform::InputEvent::Kind::pointerMove, nearEdge, 150);
    EXPECT_GT(control->scrollPos.x, 0);
    // The start is kept in client coordinates and moves against the scroll: after scrolling by 10
    // it would be at 190. That way the band stays anchored to the same place in the schema.
    EXPECT_EQ(control->rubberBand.rubberBandStart().point.x, 200 - control->scrollPos.x);
    deliver(platform::InputEvent::Kind::buttonUp, nearEdge, 150);
    EXPECT_GT(control->scrollPos.x, 0) << "a band keeps the scroll it made";
}

// Either state alone must block dragging, while a plain click still selects.
TEST_F(MouseGesturesTest, AReadOnlyOrLockedControlSelectsButDragsNothingAndAHandleStartsABand) {
    pixan::_VDC device = control->getReferenceDevice();
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "read-only");
        // Exactly one of the two states is on in each pass, so neither can hide a failure of the
        // other.
        control->readOnly = !locked;
        KeyboardFormState::lockedOf(*control) = locked;
        select({}, "-");
        ui().log().clear();
        click(30, 20);
        EXPECT_EQ(selectedNames(), std::vector<std::string>{"a"});
        EXPECT_TRUE(dragLog().empty());
        // On the selected item's handle the press starts a band instead.
        ASSERT_NE(item("a")->hitTestFrame(device, {60, 40}), 0);
        leftPress(60, 40);
        EXPECT_TRUE(control->rubberBand.rubberBandStart().present);
        EXPECT_TRUE(dragLog().empty());
        // Ends the band before the release is delivered, so that the second pass does not start
        // with a band still open.
        control->cancelInteraction(0);
        deliver(platform::InputEvent::Kind::buttonUp, 60, 40);
    }
    control->readOnly = false;
    KeyboardFormState::lockedOf(*control) = false;
}

// The double click goes to empty space in every case. What happens therefore follows from the
// current item and the control's state, not from what lies under the pointer.
TEST_F(MouseGesturesTest, ADoubleClickFiresSelectionOrOpensThePaletteInTheFormsMode) {
    models["b"]->setHyperlink(true);
    struct Case {
        const char* what;
        std::int32_t mode;
        bool documentMode;
        bool readOnly;
        bool tabOrder;
        std::string current;
        bool palette;
        std::size_t selectionEvents;
    };
    // The palette opens in mode 0 or in document mode, unless read-only or tab order stands in the
    // way. Otherwise Selection fires, except for a hyperlink outside document mode, and except in
    // mode 0. The two hyperlink rows differ in document mode and read-only together.
    const std::vector<Case> cases = {
        {"plain item", 1, false, false, false, "a", false, 1},
        {"nothing current", 1, false, false, false, "-", false, 1},
        {"a hyperlink fired already", 1, false, false, false, "b", false, 0},
        {"the form's mode", 0, false, false, false, "a", true, 0},
        {"document mode", 1, true, false, false, "a", true, 0},
        {"document mode, read-only", 1, true, true, false, "a", false, 1},
        // In the form's mode the field fires no script events at all.
        {"the form's mode in tab order", 0, false, false, true, "a", false, 0},
        {"a hyperlink in document mode", 1, true, true, false, "b", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardFormState::modeOf(*control) = c.mode;
        control->documentMode = c.documentMode;
        control->readOnly = c.readOnly;
        if (c.tabOrder)
            control->tabOrder.enter();
        else
            control->tabOrder.leave();
        select(c.current == "-" ? std::vector<std::string>{} : std::vector<std::string>{c.current}, c.current);
        // Closed before each case, so a palette found active afterwards was opened by this double
        // click.
        palette()->activate(false);
        recorder->log.clear();
        EXPECT_FALSE(control->onLButtonDblClk(0, pointParam(300, 250)));
        EXPECT_EQ(palette()->isActive(), c.palette);
        EXPECT_EQ(eventCount("Selection"), c.selectionEvents);
    }
    KeyboardFormState::modeOf(*control) = 1;
    control->documentMode = false;
    control->readOnly = false;
    control->tabOrder.leave();
}

// "a" is selected and "b" is pressed. No modifier replaces the selection and Ctrl adds to it, but
// Shift leaves it as it was, even together with Ctrl.
TEST_F(MouseGesturesTest, ARightPressChangesTheSelectionOnlyWithoutModifiersOrWithCtrlAlone) {
    struct Case {
        std::uint32_t modifiers;
        std::vector<std::string> selected;
    };
    const std::vector<Case> cases = {
        {0, {"b"}},
        {platform::kCtrl, {"a", "b"}},
        {platform::kShift, {"a"}},
        {platform::kShift | platform::kCtrl, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        select({"a"}, "a");
        deliver(platform::InputEvent::Kind::buttonDown, 130, 20, c.modifiers, platform::Button::right);
        deliver(platform::InputEvent::Kind::buttonUp, 130, 20, c.modifiers, platform::Button::right);
        EXPECT_EQ(selectedNames(), c.selected);
    }
    // On empty space it empties the selection and reports it at once.
    recorder->log.clear();
    deliver(platform::InputEvent::Kind::buttonDown, 300, 250, 0, platform::Button::right);
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_EQ(recorder->log, (Log{"OnActivate"}));
    // The left button would start a band at this place; the right one must not.
    EXPECT_FALSE(control->rubberBand.rubberBandStart().present);
}

// Runs both buttons through the same steps. The middle button starts panning at a point on the
// wide item, and the next press must stop it whatever else it does.
TEST_F(MouseGesturesTest, EveryLeftOrRightPressEndsPanning) {
    makeScrollable();
    for (const platform::Button button : {platform::Button::left, platform::Button::right}) {
        deliver(platform::InputEvent::Kind::buttonDown, 200, 150, 0, platform::Button::middle);
        ASSERT_TRUE(control->panning.isActive());
        control->readOnly = true;  // the press on the schema's item starts no drag
        deliver(platform::InputEvent::Kind::buttonDown, 200, 150, 0, button);
        EXPECT_FALSE(control->panning.isActive());
        deliver(platform::InputEvent::Kind::buttonUp, 200, 150, 0, button);
        control->readOnly = false;
    }
}

// The cursor follows from the offset between the pointer and the place where panning began, here
// (200, 150).
TEST_F(MouseGesturesTest, PanningShowsTheDirectionOfThePointer) {
    makeScrollable();
    deliver(platform::InputEvent::Kind::buttonDown, 200, 150, 0, platform::Button::middle);
    ASSERT_TRUE(control->panning.isActive());
    struct Case {
        tavo::Point at;
        int cursor;
    };
    // The first point is 5 pixels away on both axes and still counts as no direction. The others
    // go right, left, down and up, and the longer axis decides: (-40, 10) is left and (10, -50) is
    // up.
    const std::vector<Case> cases = {
        {{205, 155}, 316}, {{240, 150}, 315}, {{160, 160}, 319}, {{200, 190}, 318}, {{210, 100}, 317}};
    ASSERT_TRUE(moduleInstance());
    std::set<HCURSOR> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        // Clears the cursor first, so the one read back below was set by this very move.
        SetCursor(nullptr);
        EXPECT_TRUE(control->onMouseMove(0, pointParam(c.at.x, c.at.y)));
        const HCURSOR cursor = GetCursor();
        ASSERT_TRUE(cursor) << "a cursor the module's resources hold";
        const auto info = pelta::describeCursor(cursor);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->instance, moduleInstance()) << "loaded from the module's instance";
        EXPECT_EQ(info->resourceId, c.cursor);
        shown.insert(cursor);
    }
    // A set of handles drops repeats, so an equal size proves that no two directions share a
    // cursor.
    EXPECT_EQ(shown.size(), cases.size()) << "one cursor of its own per direction";
}

TEST_F(MouseGesturesTest, WhilePanningTheCursorQueryLeavesTheCursorToTheMoves) {
    makeScrollable();
    POINT over{200, 150};  // on the schema's item, which chooses a cursor of its own
    control->ClientToScreen(&over);
    // The query below passes no position, so the real pointer has to be over the item for the item
    // to choose a cursor.
    SetCursorPos(over.x, over.y);
    deliver(platform::InputEvent::Kind::buttonDown, 200, 150, 0, platform::Button::middle);
    ASSERT_TRUE(control->panning.isActive());
    // False leaves the query unanswered. If the item answered it now, its cursor would replace the
    // one showing the panning direction.
    EXPECT_FALSE(control->onSetCursor(0, 0));
    control->panning.stop();
    EXPECT_TRUE(control->onSetCursor(0, 0)) << "the item chooses once panning stopped";
}

TEST_F(MouseGesturesTest, PointerMovesAreIgnoredInAFlowchartOfTheFormsModeUntilItIsEdited) {
    // Pressed while the mode still takes pointer input, so a band is waiting when the mode changes
    // and the ignored move has something it could have drawn.
    leftPress(100, 100);
    KeyboardFormState::modeOf(*control) = 0;
    KeyboardFormState::editStateOf(*control) = 0;
    deliver(platform::InputEvent::Kind::pointerMove, 180, 170);
    EXPECT_FALSE(control->rubberBand.rubberBandShown());
    KeyboardFormState::editStateOf(*control) = 1;
    // The same move as before, with only the edit state changed, so that state alone makes the
    // difference.
    deliver(platform::InputEvent::Kind::pointerMove, 180, 170);
    EXPECT_TRUE(control->rubberBand.rubberBandShown());
    KeyboardFormState::modeOf(*control) = 1;
}

// Each click gives the item the counter's number and shifts the items in between, so the numbers
// stay 1 to 3 without gaps or repeats.
TEST_F(MouseGesturesTest, TabOrderClicksNumberItemsAndAClickOnEmptySpaceEndsTheMode) {
    addAt("c", {210, 10, 260, 40});
    models["a"]->setTabIndex(1);
    models["b"]->setTabIndex(2);
    models["c"]->setTabIndex(3);
    select({"a"}, "a");
    control->tabOrder.enter();
    ASSERT_EQ(control->tabOrder.nextIndex(), 1);
    click(230, 20);  // c first
    // "c" goes from 3 to 1, which pushes "a" from 1 to 2 and "b" from 2 to 3. The counter moves on
    // to 2.
    EXPECT_EQ(item("c")->getTabIndex(), 1);
    EXPECT_EQ(item("a")->getTabIndex(), 2);
    EXPECT_EQ(item("b")->getTabIndex(), 3);
    EXPECT_EQ(lastUndoName(), text("IDS_PUSH_UNDO_TAB_ORDER"));
    click(130, 20);  // then b
    // "b" takes 2 and "a" gives way to 3, while "c" was numbered before and keeps its 1.
    EXPECT_EQ(item("b")->getTabIndex(), 2);
    EXPECT_EQ(item("a")->getTabIndex(), 3);
    EXPECT_EQ(control->tabOrder.nextIndex(), 3);
    // Clicking c again, numbered below the counter, keeps the counter.
    click(230, 20);
    EXPECT_EQ(control->tabOrder.nextIndex(), 3);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"a"}) << "tab-order clicks select nothing";
    click(300, 250);
    EXPECT_FALSE(control->tabOrder.isOn());
}

TEST_F(MouseGesturesTest, CtrlWheelStepsTheZoomWithinTheTable) {
    struct Case {
        std::int32_t from;
        std::int16_t delta;
        std::int32_t to;
    };
    // The steps are 50, 75, 100, 125, 150 and 200, one for each full 120 of delta, so 360 goes
    // three steps up and 119 none. Both ends hold. A zoom between steps counts as the next higher
    // one: 110 is taken as 125, so up gives 150 and down gives 100.
    const std::vector<Case> cases = {{100, 120, 125}, {100, -120, 75}, {200, 120, 200}, {50, -240, 50},
                                     {110, 120, 150}, {110, -120, 100}, {100, 360, 200}, {100, -720, 50},
                                     {100, 119, 100}, {100, -60, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.delta));
        control->zoomNumerator = c.from;
        EXPECT_TRUE(wheel(c.delta, true));
        EXPECT_EQ(control->zoomNumerator, c.to);
    }
    // Outside the window or with an insertion tool nothing changes, and it stays handled.
    control->zoomNumerator = 100;
    // The point lies to the right of the window. The message is still kept, so a Ctrl wheel does
    // not turn into scrolling.
    EXPECT_TRUE(wheel(120, true, {500, 50}));
    control->insertion.chooseTool(kDecorationKind);
    EXPECT_TRUE(wheel(120, true));
    control->insertion.cancel();
    EXPECT_EQ(control->zoomNumerator, 100);
    // Nor while a title is edited.
    select({"a"}, "a");
    ASSERT_TRUE(control->beginEdit());
    EXPECT_TRUE(wheel(120, true));
    EXPECT_EQ(control->zoomNumerator, 100);
    control->titleEditing.cancel();
    // A plain wheel leaves the scrolling to the window.
    EXPECT_FALSE(wheel(120, false));
}

TEST_F(MouseGesturesTest, APlainWheelTurnsTheSoleSelectedDecorationByFifteenDegreesOrOneWithShift) {
    tavo::InterfacePtr<IUnknown> object;
    ASSERT_EQ(com::createInstance<TurningDecoration>(nullptr, IUnknown::iid, object.putVoid()), S_OK);
    auto base = tavo::queryInterface<ISchemaItemBase>(object.get());
    // Creation hands back an interface pointer only. Going through the item's base gets to the
    // object itself, whose recorded angles the test needs to read.
    auto* turning = static_cast<TurningDecoration*>(SchemaItem::fromBase(base.get()));
    control->selection.clear();
    control->selection.emplace_back(static_cast<ISchemaItem*>(turning));
    constexpr double kPi = 3.14159265358979323846;
    EXPECT_TRUE(wheel(120, false));
    // Two notches in one message still make one turn of 15 degrees: only the sign of the delta
    // counts here, not its size.
    EXPECT_TRUE(wheel(-240, false));
    // The wheel helper puts nothing but Ctrl into the message, so Shift has to be pressed as a key
    // for the control to see it.
    const auto shift = [](bool down) {
        platform::InputEvent event;
        event.kind = down ? platform::InputEvent::Kind::keyDown : platform::InputEvent::Kind::keyUp;
        event.virtualKey = VK_SHIFT;
        platform::deliverInputEvent(event);
    };
    shift(true);
    EXPECT_TRUE(wheel(120, false));
    shift(false);
    ASSERT_EQ(turning->angles.size(), 3u);
    EXPECT_DOUBLE_EQ(turning->angles[0], -kPi / 12) << "a turn away from the user turns back";
    EXPECT_DOUBLE_EQ(turning->angles[1], kPi / 12);
    EXPECT_DOUBLE_EQ(turning->angles[2], -kPi / 180);
    // The decoration was put into the selection without being added to the control's items, so it
    // is taken out again before teardown.
    control->selection.clear();
}

TEST_F(MouseGesturesTest, ATabOrderClickThatWouldGivePositionZeroChangesNothing) {
    // An index below the first number: the item would take the last number given,
    // and none has been given yet.
    item("a")->setTabIndex(0);
    item("b")->setTabIndex(5);
    control->tabOrder.enter();
    // Counting the undo steps shows that the click leaves no empty step behind, which unchanged
    // numbers alone would not reveal.
    const std::size_t steps = control->undoCount();
    click(30, 20);
    EXPECT_EQ(control->undoCount(), steps);
    EXPECT_EQ(item("a")->getTabIndex(), 0);
    EXPECT_EQ(item("b")->getTabIndex(), 5);
    // The counter starts at 1, so the last number given would be 0, which is no valid position.
    // The refused click must not use up a number either.
    EXPECT_EQ(control->tabOrder.nextIndex(), 1);
    control->tabOrder.leave();
}

}  // namespace
}  // namespace drafel::testing
