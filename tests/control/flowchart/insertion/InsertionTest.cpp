// Placing items and lines with the insertion tools through the mouse, the lines and
// transitions a new route point starts with, and the undo step of each placement.
#include <functional>
#include <string>
#include <vector>

#include "control/flowchart/KeyboardFixture.h"
#include "control/flowchart/LookupFixture.h"
#include "control/base/StateBlocks.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ISwitchPointTransitions.h"
#include "routepoints/RoutePointKinds.h"

namespace drafel::testing {
namespace {

using platform::GdiCall;
using platform::InputEvent;

// Drives the insertion tools with mouse events delivered to the window, then checks the control's
// items, the schema's elements and the undo history. The grid is off unless a test turns it on, so
// points arrive as they were given.
class InsertionTest : public KeyboardFixture {
  protected:
    void SetUp() override {
        KeyboardFixture::SetUp();
        control->setGridEnabled(false);
    }

    // Moves carry the left button too, as they do here only between a press and a release.
    void mouse(InputEvent::Kind kind, std::int32_t x, std::int32_t y) {
        InputEvent event;
        event.kind = kind;
        event.button = platform::Button::left;
        event.x = x;
        event.y = y;
        platform::deliverInputEvent(event);
    }
    // Press and release at one point with no move between them, which the tools treat as a wish
    // for the default size.
    void click(const tavo::Point& at) {
        mouse(InputEvent::Kind::buttonDown, at.x, at.y);
        mouse(InputEvent::Kind::buttonUp, at.x, at.y);
    }
    // Two moves lie between press and release, one halfway and one at the target, so the tool has
    // followed the pointer before the button goes up.
    void drag(const tavo::Point& from, const tavo::Point& to) {
        mouse(InputEvent::Kind::buttonDown, from.x, from.y);
        mouse(InputEvent::Kind::pointerMove, (from.x + to.x) / 2, (from.y + to.y) / 2);
        mouse(InputEvent::Kind::pointerMove, to.x, to.y);
        mouse(InputEvent::Kind::buttonUp, to.x, to.y);
    }
    // The grid stays on after this call; the loops turn it off again for cases with a step of 0.
    void useGrid(std::int32_t step) {
        control->setGridEnabled(true);
        control->setGridStepSize({step, step});
    }
    // A placed item becomes the current one, so this finds what the last placement made. It can be
    // empty, which is why the tests assert it before use.
    tavo::InterfacePtr<ISchemaItem> current() { return control->findItemById(control->currentItemId); }
    // Counted apart from control->items: the schema holds the elements and the control the items
    // that show them, and a placement that fails or is undone must leave neither behind.
    std::int32_t elementCount() { return control->getCurrentSchema()->getElementCount(); }
    // The item must be a line, as the interface is used without a check. End 0 is where the line
    // begins, end 1 where it ends.
    static tavo::Point endOf(ISchemaItem* item, std::int32_t end) {
        tavo::Point point{};
        tavo::queryInterface<ILineItem>(item)->getEndPoint(point, end);
        return point;
    }
    static std::string text(const char* key) { return orsa::toUtf8(loadModuleText(key)); }
};

// The minimum is 20 by 20 with the grid off. The span from (40, 40) to (45, 120) is 5 wide and 80
// high, so only its width grows, giving a right edge of 60. With a grid step of 25 the click at
// (52, 61) snaps to (50, 50) and one step each way gives (75, 75).
TEST_F(InsertionTest, AShapeToolPlacesTheNormalisedSpanAtLeastItsMinimumSizeAsOneUndoableStep) {
    struct Case {
        const char* name;
        std::int32_t gridStep;  // 0: grid off
        tavo::Point from, to;
        tavo::Rect expected;
    };
    const std::vector<Case> cases = {
        {"a click gives the minimum size", 0, {50, 60}, {50, 60}, {50, 60, 70, 80}},
        {"a drag down and right", 0, {40, 40}, {120, 90}, {40, 40, 120, 90}},
        {"the opposite drag gives the same item", 0, {120, 90}, {40, 40}, {40, 40, 120, 90}},
        {"a span thinner than the minimum is widened", 0, {40, 40}, {45, 120}, {40, 40, 60, 120}},
        {"a click with the grid on gives the grid steps", 25, {52, 61}, {52, 61}, {50, 50, 75, 75}},
    };
    for (const Case& c : cases) {
        if (c.gridStep) useGrid(c.gridStep);
        else control->setGridEnabled(false);
        // Taken anew for each case, as the checks are about what this one placement adds.
        const std::size_t itemsBefore = control->items.size();
        const std::size_t stepsBefore = control->undoCount();
        control->insertion.chooseTool(0);

        if (c.from == c.to) click(c.from);
        else drag(c.from, c.to);

        // A tool serves for one placement; the next case has to choose it again.
        EXPECT_FALSE(control->insertion.isActive()) << c.name;
        ASSERT_EQ(control->items.size(), itemsBefore + 1) << c.name;
        const tavo::InterfacePtr<ISchemaItem> placed = current();
        ASSERT_TRUE(placed) << c.name;
        ASSERT_EQ(control->selection.size(), 1u) << c.name;
        EXPECT_EQ(control->selection.front()->getId(), placed->getId()) << c.name;
        tavo::Rect rect{};
        placed->getRect(rect);
        EXPECT_EQ(rect, c.expected) << c.name;
        EXPECT_EQ(control->undoCount(), stepsBefore + 1) << c.name;
        EXPECT_EQ(lastUndoName(), text("IDS_UNDO_INSERT_ITEM")) << c.name;

        // The id is kept for the search after the undo. The pointer held here would still name the
        // item even when the control no longer has it.
        const std::int32_t id = placed->getId();
        control->executeUndo();
        EXPECT_EQ(control->items.size(), itemsBefore) << c.name;
        EXPECT_FALSE(control->findItemById(id)) << c.name;
    }
}

// The line runs to the right from the pressed point. With the grid on, (103, 112) snaps to (100,
// 100), the nearest multiples of 25, and the length is one step, so it ends at (125, 100).
TEST_F(InsertionTest, ALineToolClickGivesAShortLineToTheRightThatUndoRemoves) {
    struct Case {
        const char* name;
        std::int32_t gridStep;
        tavo::Point at;
        tavo::Point begin, end;
    };
    const std::vector<Case> cases = {
        {"grid off: 20 units", 0, {100, 100}, {100, 100}, {120, 100}},
        {"grid on: one step from the snapped point", 25, {103, 112}, {100, 100}, {125, 100}},
        // A press at the window's corner is a press like any other.
        {"at the client origin", 0, {0, 0}, {0, 0}, {20, 0}},
    };
    for (const Case& c : cases) {
        if (c.gridStep) useGrid(c.gridStep);
        else control->setGridEnabled(false);
        const std::size_t itemsBefore = control->items.size();
        const std::int32_t elementsBefore = elementCount();
        const std::size_t stepsBefore = control->undoCount();
        control->insertion.startDecorativeLine();
        ASSERT_TRUE(control->insertion.placingLine()) << c.name;
        // The line is already among the items once the tool is chosen, before any press. Every way
        // out of the tool must therefore either place this line or take it away again.
        EXPECT_EQ(control->items.size(), itemsBefore + 1) << c.name;

        click(c.at);

        EXPECT_FALSE(control->insertion.isActive()) << c.name;
        EXPECT_FALSE(control->insertion.placingLine()) << c.name;
        // The placement has to use up the snapshot kept for it, so that the one undo step checked
        // below is all that remains.
        EXPECT_FALSE(control->insertion.hasPendingSnapshot()) << c.name;
        const tavo::InterfacePtr<ISchemaItem> line = current();
        ASSERT_TRUE(line) << c.name;
        EXPECT_TRUE(tavo::queryInterface<ILineItem>(line.get())->isDecorative()) << c.name;
        tavo::InterfacePtr<IUnknown> model;
        line->getModel(model);
        // The model carries a flag of its own for a line still being placed. It must be off now,
        // or the finished line would still count as unplaced.
        EXPECT_FALSE(tavo::queryInterface<IItemModel>(model.get())->isPlacing()) << c.name;
        EXPECT_EQ(endOf(line.get(), 0), c.begin) << c.name;
        EXPECT_EQ(endOf(line.get(), 1), c.end) << c.name;
        EXPECT_EQ(control->undoCount(), stepsBefore + 1) << c.name;
        EXPECT_EQ(lastUndoName(), text("IDS_UNDO_INSERT_ITEM")) << c.name;

        // One undo takes away both the item and its schema element, although they were made when
        // the tool was chosen and not at the click.
        control->executeUndo();
        EXPECT_EQ(control->items.size(), itemsBefore) << c.name;
        EXPECT_EQ(elementCount(), elementsBefore) << c.name;
    }
}

TEST_F(InsertionTest, ALineDraggedToEmptySpaceEndsAtTheSnappedReleasePoint) {
    useGrid(10);
    control->insertion.startDecorativeLine();
    // With a step of 10 the press at (101, 99) snaps to (100, 100) and the release at (161, 139)
    // to (160, 140), so the line spans 60 by 40.
    drag({101, 99}, {161, 139});
    const tavo::InterfacePtr<ISchemaItem> line = current();
    ASSERT_TRUE(line);
    EXPECT_EQ(endOf(line.get(), 0), (tavo::Point{100, 100}));
    // The offset between the snapped press and release points carries its end.
    EXPECT_EQ(endOf(line.get(), 1), (tavo::Point{160, 140}));
}

TEST_F(InsertionTest, WhileAShapeIsDraggedOutItsRectangleFollowsThePointerAndIsShownAsStatus) {
    control->insertion.chooseTool(0);
    mouse(InputEvent::Kind::buttonDown, 150, 120);
    // The pointer goes up and to the left of the press, so the press point becomes the lower right
    // corner. The rectangle is normalised at each move, not only at the release.
    mouse(InputEvent::Kind::pointerMove, 90, 70);
    EXPECT_EQ(control->insertion.spannedRect(), (tavo::Rect{90, 70, 150, 120}));
    EXPECT_EQ(control->selectionBounds, control->insertion.spannedRect());
    // The pointer crosses to the other side of the press. The point (150, 120) stays fixed and is
    // now the upper left corner; nothing of the earlier rectangle may remain.
    mouse(InputEvent::Kind::pointerMove, 170, 160);
    EXPECT_EQ(control->insertion.spannedRect(), (tavo::Rect{150, 120, 170, 160}));
    EXPECT_EQ(control->selectionBounds, control->insertion.spannedRect());
    // The release ends the gesture completely: the rectangle is empty, the moved mark is off and
    // the mouse capture is given back.
    mouse(InputEvent::Kind::buttonUp, 170, 160);
    EXPECT_EQ(control->insertion.spannedRect(), tavo::Rect{});
    EXPECT_FALSE(control->insertion.hasMoved());
    EXPECT_FALSE(control->hasCapture());
}

TEST_F(InsertionTest, AKindWhoseItemCannotBeMadePlacesNothingAndLeavesNoStep) {
    // Without the entry point's class in the process its elements get no view.
    const GUID entryClass = findRoutePointKind(kEntryPointKind)->classId;
    for (const ClassRegistration& record : process->registrations())
        if (record.clsid == entryClass) process->revokeClass(record.cookie);
    const std::size_t itemsBefore = control->items.size();
    const std::int32_t elementsBefore = elementCount();
    // The kind chosen has to be the one whose class was revoked above, so that the element can be
    // made but the item for it cannot.
    control->insertion.chooseTool(2);
    click({80, 80});
    EXPECT_EQ(control->items.size(), itemsBefore);
    // The tool ends even though nothing was placed, so the next click is not taken for another
    // attempt.
    EXPECT_FALSE(control->insertion.isActive());
    // An element left without its item would not show in the item count, so the schema has to be
    // asked as well.
    EXPECT_EQ(elementCount(), elementsBefore) << "no element is left behind without its item";
    EXPECT_EQ(control->undoCount(), 0u);
}

TEST_F(InsertionTest, AShapeToolChosenAfterTheLineToolLeavesNoUnplacedLineBehind) {
    const std::size_t itemsBefore = control->items.size();
    const std::int32_t elementsBefore = elementCount();
    control->insertion.startDecorativeLine();
    // Choosing the line tool has already put a line into the control and the schema. Changing the
    // tool must remove it, so the counts below rise by one and not by two.
    control->insertion.chooseTool(0);
    click({80, 80});
    EXPECT_EQ(control->items.size(), itemsBefore + 1);
    EXPECT_EQ(elementCount(), elementsBefore + 1);
    EXPECT_FALSE(control->insertion.placingLine());
    EXPECT_FALSE(tavo::queryInterface<ILineItem>(current().get())) << "the placed item is the shape";
    // The dropped line leaves no step of its own, so a single undo leads back to the state before
    // either tool was chosen.
    EXPECT_EQ(control->undoCount(), 1u);
    control->executeUndo();
    EXPECT_EQ(control->items.size(), itemsBefore);
}

TEST_F(InsertionTest, ALineToolPressForgetsARefusalLeftOverFromAnEarlierEdit) {
    // Set by hand to play an edit that ended with its connection refused.
    control->connectionRuleFailed = true;
    control->insertion.startDecorativeLine();
    mouse(InputEvent::Kind::buttonDown, 80, 80);
    // Looked at while the button is still down: the flag has to be off before the line is drawn
    // out, not only at the release.
    EXPECT_FALSE(control->connectionRuleFailed);
    // Completes the gesture, so the test does not end with the button held.
    mouse(InputEvent::Kind::buttonUp, 80, 80);
}

TEST_F(InsertionTest, ALineReleasedOnAPortEndsAttachedToThatItem) {
    // The middle of the left side, (200, 120), is the port the line is to end on.
    ISchemaItem* target = addAt("target", {200, 100, 260, 140});
    control->insertion.startDecorativeLine();
    mouse(InputEvent::Kind::buttonDown, 100, 120);
    mouse(InputEvent::Kind::pointerMove, 150, 120);
    // The last move stops 10 pixels short of the item, so no port is under the pointer yet. The
    // release at x 201 must look for the port itself instead of relying on what the last move
    // found.
    mouse(InputEvent::Kind::pointerMove, 190, 120);
    // The release lands on the target's left port, away from the last move.
    mouse(InputEvent::Kind::buttonUp, 201, 120);
    const tavo::InterfacePtr<ISchemaItem> line = current();
    ASSERT_TRUE(line);
    EXPECT_EQ(endOf(line.get(), 0), (tavo::Point{100, 120}));
    // The end sits on the port at x 200, not on the released point at 201. The link checked next
    // ties it to the item; matching coordinates alone would not show that.
    EXPECT_EQ(endOf(line.get(), 1), (tavo::Point{200, 120}));
    EXPECT_EQ(tavo::queryInterface<ILineItem>(line.get())->getEndItemId(1), target->getId());
}

TEST_F(InsertionTest, CancellingTheLineToolAfterItsPressLeavesNeitherLineNorStep) {
    const std::size_t itemsBefore = control->items.size();
    const std::int32_t elementsBefore = elementCount();
    control->insertion.startDecorativeLine();
    mouse(InputEvent::Kind::buttonDown, 80, 80);
    // Cancels between press and release, when the line exists and already has a starting point.
    // Item, element and undo step must all be absent afterwards.
    control->insertion.cancel();
    EXPECT_FALSE(control->insertion.isActive());
    EXPECT_EQ(control->items.size(), itemsBefore);
    EXPECT_EQ(elementCount(), elementsBefore);
    EXPECT_EQ(control->undoCount(), 0u);
    // The release that follows places nothing.
    mouse(InputEvent::Kind::buttonUp, 90, 90);
    EXPECT_EQ(control->items.size(), itemsBefore);
}

// A click on an item starts the line at a port and leads it away from the item. From the left port
// (100, 120) it runs 20 units to (80, 120); from the bottom port with a step of 25 it runs from y
// 139 to 164. The click at (125, 118) lies 5 to the left of the centre (130, 120) but only 2 above
// it, so the left side is chosen although the top edge is nearer.
TEST_F(InsertionTest, ALineToolPressOnAPortStartsTheLineThereAndAClickLetsItLayItselfOut) {
    ISchemaItem* target = addAt("target", {100, 100, 160, 140});
    struct Case {
        const char* name;
        std::int32_t gridStep;
        tavo::Point at;
        tavo::Point from, to;
    };
    // The line leaves the port along its side, as long as a click line on empty space;
    // the bottom port lies on the last row inside the frame.
    const std::vector<Case> cases = {
        {"the left port", 0, {101, 120}, {100, 120}, {80, 120}},
        {"the top port", 0, {130, 101}, {130, 100}, {130, 80}},
        {"the bottom port with the grid on", 25, {130, 139}, {130, 139}, {130, 164}},
        {"the item as a whole: the side facing the click", 0, {125, 118}, {100, 120}, {80, 120}},
    };
    for (const Case& c : cases) {
        if (c.gridStep) useGrid(c.gridStep);
        else control->setGridEnabled(false);
        control->insertion.startDecorativeLine();
        click(c.at);
        const tavo::InterfacePtr<ISchemaItem> line = current();
        ASSERT_TRUE(line) << c.name;
        LineEndLink begin;
        tavo::queryInterface<ILineItem>(line.get())->getBeginLink(begin);
        EXPECT_EQ(begin.itemId, target->getId()) << c.name;
        // Even when the item is hit as a whole, the link must name a port and not just the item.
        EXPECT_NE(begin.port, 0) << c.name;
        tavo::InterfacePtr<IUnknown> model;
        line->getModel(model);
        std::vector<tavo::Point> points;
        // Read from the model, because the item's two end points would not show a bend between
        // them.
        tavo::queryInterface<ILineModel>(model.get())->getPoints(points);
        ASSERT_GE(points.size(), 2u) << c.name;
        EXPECT_EQ(points.front(), c.from) << c.name;
        EXPECT_EQ(points.back(), c.to) << c.name;
        // Straight: the repair may lay a bend of zero size on the way.
        for (const tavo::Point& p : points)
            EXPECT_TRUE(p.x == c.from.x || p.y == c.from.y) << c.name << ": " << p.x << "," << p.y;
        EXPECT_EQ(lastUndoName(), text("IDS_UNDO_INSERT_ITEM")) << c.name;
        // Takes the line away again, so that the next case finds the target without a line
        // attached.
        control->executeUndo();
    }
}

// The elements of the schema that no recorded or stored state may hold: a line still
// being placed, or a line without its two points.
std::int32_t unplacedLines(IGraphicalSchema& schema) {
    std::int32_t found = 0;
    for (std::int32_t i = 0; i < schema.getElementCount(); ++i) {
        tavo::InterfacePtr<IItemModel> element;
        schema.getElement(element.put(), i);
        if (!element) continue;
        std::vector<tavo::Point> points;
        // Elements that are not lines leave the list of points empty. The test for the kind below
        // keeps them from being counted as lines without their two points.
        if (auto line = tavo::queryInterface<ILineModel>(element.get())) line->getPoints(points);
        if (element->isPlacing() || (element->getKind() == kLineKind && points.size() < 2)) ++found;
    }
    return found;
}

TEST_F(InsertionTest, WhatTheUserDoesWhileTheLineToolIsChosenEndsItBeforeAnyStateIsRecordedOrStored) {
    addAt("a", {40, 40, 100, 80});
    addAt("b", {200, 40, 260, 80});
    // Goes through the control's command handling like a command of the user, since that is where
    // the line tool has to be ended before the command does its work.
    const auto execute = [this](const tavo::CompositeID& command) {
        control->handleCommand(0, CommandInvocation{command, 0}, nullptr);
    };
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"an arrow key moves the selection", [&] { keyDown(VK_RIGHT), keyUp(VK_RIGHT); }},
        {"Delete removes the selection", [&] { keyDown(VK_DELETE); }},
        {"Home scrolls the view", [&] { keyDown(VK_HOME); }},
        {"the undo command", [&] { execute(kCmdUndo); }},
        {"Tab walks to the next item", [&] { filter(WM_KEYDOWN, VK_TAB); }},
        {"select all", [&] { execute(kStdCommand44); }},
        {"an edit of the item's own records its step", [&] { control->pushUndoSnapshot(loadModuleText("IDS_UNDO_MOVE")); }},
        {"storing the control and loading it back", [&] {
             // Stores the control into a memory block and loads it back from there. A line still
             // being placed must be gone before the writing starts, or the block would bring it
             // back on loading.
             const auto block = stateblocks::newBlock(platform::kMemoryBlockClass);
             stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) { control->saveControlState(writer); });
             stateblocks::readFrom(*block, [&](IListInStreamHolder* reader) { control->loadControlState(reader, true); });
         }},
    };
    IGraphicalSchema& schema = *control->getCurrentSchema();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A step of its own first, so that undo has something to take back.
        select({"a"}, "a");
        // The arrow key moves the selected item, which records one step. The undo command among
        // the cases then has something to take back that is not the line.
        keyDown(VK_DOWN), keyUp(VK_DOWN);
        const std::int32_t elements = elementCount();
        execute(kCmdDecorativeLine);
        // Ensures that an unplaced line really is in the schema when the action runs.
        ASSERT_TRUE(control->insertion.placingLine());

        c.act();

        EXPECT_FALSE(control->insertion.placingLine()) << "the tool ended first";
        EXPECT_FALSE(control->insertion.isActive());
        // Not an exact match, because Delete takes an element away. One element more than before
        // would be the unplaced line.
        EXPECT_LE(elementCount(), elements);
        EXPECT_EQ(unplacedLines(schema), 0);
        // Select all and Tab choose from the items there are, so a line not yet removed could have
        // ended up in the selection.
        for (const auto& selected : control->selection) EXPECT_FALSE(tavo::queryInterface<ILineItem>(selected.get()));
        // No step of the history holds the line either.
        while (control->canUndo()) {
            // Walks down the whole history and looks at the schema after each step. A snapshot
            // taken too early would bring the unplaced line back here, even if the current state
            // looks right.
            control->executeUndo();
            EXPECT_EQ(unplacedLines(schema), 0) << "undone to " << elementCount() << " elements";
        }
        // The same walk upwards, because the states restored by redo need not be those restored by
        // undo. After it everything is undone again, so the next case finds both items in place.
        while (control->canRedo()) {
            control->executeRedo();
            EXPECT_EQ(unplacedLines(schema), 0) << "redone to " << elementCount() << " elements";
        }
        while (control->canUndo()) control->executeUndo();
    }

    // A modifier alone does nothing, and the tool stays.
    execute(kCmdDecorativeLine);
    // Shift does nothing to the schema or the view by itself, so there is no state to record and
    // no reason to end the tool.
    keyDown(VK_SHIFT);
    EXPECT_TRUE(control->insertion.placingLine());
}

// --- the feedback the paint draws ---------------------------------------------------------------------

class InsertionFeedbackTest : public InsertionTest {
  protected:
    // The device context comes from the recording GDI, whose list of calls the tests read back. It
    // is made after the control is set up and deleted before the control is torn down.
    void SetUp() override {
        InsertionTest::SetUp();
        dc = gdi.createDC(u"DISPLAY", nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        gdi.deleteDC(dc);
        InsertionTest::TearDown();
    }
    // Picks the calls with one operation name, in drawing order. The list keeps growing while the
    // device context lives, so a later call also returns what was drawn earlier in the test.
    std::vector<GdiCall> drawn(const std::string& operation) {
        std::vector<GdiCall> found;
        for (const GdiCall& call : gdi.displayList(dc))
            if (call.operation == operation) found.push_back(call);
        return found;
    }

    // The recorder belongs to the whole process, so its count of live objects is only meaningful
    // when compared with an earlier one.
    platform::RecordingGdi& gdi = platform::processGdi();
    pixan::_VDC dc{};
};

TEST_F(InsertionFeedbackTest, AShapeToolShowsADottedXorFrameWhereTheItemWouldGoOnlyOnceThePointerMoved) {
    makeScrollable();
    control->scrollPos = {40, 20};
    control->updateScrollBars();
    control->insertion.chooseTool(kDecorationKind);
    // Pressed where the model point (100, 60) is shown.
    control->insertion.press({60, 40});
    control->insertion.drawFeedback(dc);
    EXPECT_TRUE(gdi.displayList(dc).empty()) << "nothing before the pointer moved";

    // With the view scrolled by (40, 20), the pointer at (140, 100) is over the model point (180,
    // 120). The spanned rectangle is kept in model coordinates.
    control->insertion.track({140, 100});
    ASSERT_EQ(control->insertion.spannedRect(), (tavo::Rect{100, 60, 180, 120}));
    const std::size_t liveBefore = gdi.liveObjects().size();
    control->insertion.drawFeedback(dc);
    const std::vector<GdiCall> frames = drawn("rectangle");
    ASSERT_EQ(frames.size(), 1u);
    // The frame is drawn in client coordinates, so the scroll position is subtracted again: the
    // model's left edge of 100 becomes 60 and its bottom of 120 becomes 100.
    EXPECT_EQ(frames[0].arguments, (std::vector<std::int64_t>{60, 40, 140, 100}));
    ASSERT_TRUE(frames[0].drawnWith);
    // With the XOR pen, drawing the same frame a second time restores the pixels below it, so the
    // frame can be moved without painting the items again.
    EXPECT_EQ(frames[0].drawnWith->rop2, R2_XORPEN);
    const auto pen = gdi.describeObject(frames[0].pen);
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->dashStyle(), static_cast<DWORD>(PS_DOT));
    EXPECT_EQ(gdi.liveObjects().size(), liveBefore) << "the pen is deleted again";
    control->insertion.cancel();
}

TEST_F(InsertionFeedbackTest, TheLineToolMarksAWholeItemWithAThickFrameAndAPortWithAnInvertedSquare) {
    addAt("target", {100, 100, 160, 140});
    control->insertion.startDecorativeLine();
    // A reference and not a copy, so it shows the state of the mark after each showPortMark below.
    const LinePortMark& mark = control->insertion.portMark();

    // The point is inside the item but not on a port, so the mark stands for the item as a whole.
    control->insertion.showPortMark({125, 118});
    ASSERT_EQ(mark.code(), kPortHitWholeItem);
    control->insertion.drawPortMark(dc);
    std::vector<std::vector<std::int64_t>> frames;
    for (const GdiCall& call : drawn("drawFocusRect")) frames.push_back(call.arguments);
    // The thick frame is made of four focus rectangles. The first is the item's own frame and each
    // following one lies one pixel further out, from 100 down to 97 at the left edge.
    EXPECT_EQ(frames, (std::vector<std::vector<std::int64_t>>{
                          {100, 100, 160, 140}, {99, 99, 161, 141}, {98, 98, 162, 142}, {97, 97, 163, 143}}));
    EXPECT_TRUE(drawn("patBlt").empty());

    // One row below the top edge and in the middle of it, which hits the top port. The mark
    // changes from the frame to a square.
    control->insertion.showPortMark({130, 101});
    ASSERT_EQ(mark.code(), kTopPort);
    control->insertion.drawPortMark(dc);
    const std::vector<GdiCall> squares = drawn("patBlt");
    ASSERT_EQ(squares.size(), 1u);
    const tavo::Rect& square = mark.squareRect();
    // patBlt takes a width and a height where the frames above were given by their right and
    // bottom edges.
    EXPECT_EQ(squares[0].arguments,
              (std::vector<std::int64_t>{square.left, square.top, square.width(), square.height(), PATINVERT}));

    // Without the line tool nothing is drawn, though the mark is still kept.
    control->insertion.cancel();
    ASSERT_TRUE(mark.isShown());
    const std::size_t callsBefore = gdi.displayList(dc).size();
    control->insertion.drawPortMark(dc);
    EXPECT_EQ(gdi.displayList(dc).size(), callsBefore);
}

// --- a new route point's defaults --------------------------------------------------------------------

// A switch point that keeps the transitions it is given.
class RecordingSwitchPoint : public ScriptedRoutePoint, public ISwitchPointTransitions {
  public:
    // The transitions interface comes first; the chain then adds what ScriptedRoutePoint offers,
    // so the control can still use the object as an ordinary scripted route point.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<RecordingSwitchPoint, ISwitchPointTransitions>(),
                                                  com::chain<RecordingSwitchPoint, ScriptedRoutePoint>(),
                                                  com::endOfMap()};
        return map;
    }
    std::uint32_t getTransitionCount() override { return static_cast<std::uint32_t>(added.size()); }
    // Answers with the index of the new transition. Both lists grow together, so added[i] and
    // keptSize[i] belong to the same call.
    std::int32_t addTransition(const schemamodel::SwitchTransition& transition, bool keepSize) override {
        added.push_back(transition);
        keptSize.push_back(keepSize);
        return static_cast<std::int32_t>(added.size()) - 1;
    }
    // From here on the methods only satisfy the interface and answer with empty values; the test
    // looks at nothing but the recorded transitions.
    bool selectTransitionAt(const tavo::Point&) override { return false; }
    orsa::BasicString getTransitionCode(std::uint32_t) override { return {}; }
    bool setTransitionCode(std::uint32_t, const orsa::BasicString&) override { return false; }
    tavo::LocalWString getTransitionTitle(std::uint32_t) override { return {}; }
    void setTransitionTitle(std::uint32_t, const tavo::LocalWString&) override {}
    void getTransitionBackColor(std::uint32_t, tavo::Color&) override {}
    void setTransitionBackColor(std::uint32_t, const tavo::Color&) override {}

    std::vector<schemamodel::SwitchTransition> added;
    std::vector<bool> keptSize;
};

// Calls addRoutePointDefaults directly with a scripted point, so no mouse, tool or placement takes
// part. The lines it makes are then read from the control's item list.
class RoutePointDefaultsTest : public LookupFixture {
  protected:
    struct MadeLine {
        tavo::Rect rect;
        LineEndLink begin;
        std::string title;
        // Starts as true, so that the false expected later must come from the line itself and not
        // from the initial value.
        bool decorative = true;
    };
    // The lines the control holds beyond the scripted items, in list order.
    std::vector<MadeLine> madeLines() {
        std::vector<MadeLine> lines;
        for (const auto& item : control->items) {
            auto line = tavo::queryInterface<ILineItem>(item.get());
            // Skips items that are not lines as well as those the test put in by name; nameOf
            // gives \"?\" for an item it does not know.
            if (!line || nameOf(item.get()) != "?") continue;
            MadeLine made;
            item->getRect(made.rect);
            line->getBeginLink(made.begin);
            orsa::BasicString title;
            item->getTitleText(title);
            made.title = orsa::toUtf8(title);
            made.decorative = line->isDecorative();
            lines.push_back(made);
        }
        return lines;
    }
    static std::string text(const char* key) { return orsa::toUtf8(loadModuleText(key)); }
};

TEST_F(RoutePointDefaultsTest, EachKindStartsWithItsOutgoingConnectionLines) {
    // The point's frame: centre (60, 40).
    const tavo::Rect frame{40, 20, 80, 60};
    // Starts in the middle of the bottom edge, (60, 60), and goes 30 units down. The line is
    // vertical, so its rectangle has no width.
    const tavo::Rect below{60, 60, 60, 90};
    struct Expected {
        tavo::Rect rect;
        // As the rectangles in the cases show, port 1 is on the left side, 3 on the right and 4 at
        // the bottom.
        std::int32_t port;
        std::string title;
    };
    struct Case {
        std::int32_t kind;
        std::vector<Expected> lines;
    };
    // Kind 3 starts with no line, kind 4 with one to each side, titled No on the left and Yes on
    // the right. The three lines of kind 7 lie exactly on top of each other. Kind 6 gets
    // transitions instead and has a test of its own.
    const std::vector<Case> cases = {
        {2, {{below, 4, ""}}},
        {3, {}},
        // The left line is given {left, cy, left - 30, cy}; a line keeps its frame
        // normalised, the port it leaves from says which way it goes.
        {4, {{{10, 40, 40, 40}, 1, text("IDS_STRING_NO")}, {{80, 40, 110, 40}, 3, text("IDS_STRING_YES")}}},
        {5, {{below, 4, ""}}},
        {7, {{below, 4, ""}, {below, 4, ""}, {below, 4, ""}}},
        {8, {{below, 4, ""}}},
        {9, {{below, 4, ""}}},
        {10, {{below, 4, ""}}},
    };
    // Raised for each case, so a line's begin link can only match the point of its own case.
    std::int32_t id = 500;
    for (const Case& c : cases) {
        // Removes the point and the lines of the case before; otherwise madeLines would count them
        // again.
        control->items.clear();
        auto& point = make<ScriptedRoutePoint>("point", ++id, frame);
        control->insertion.addRoutePointDefaults(face(point), frame, c.kind);

        const std::vector<MadeLine> lines = madeLines();
        ASSERT_EQ(lines.size(), c.lines.size()) << "kind " << c.kind;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rect, c.lines[i].rect) << "kind " << c.kind << " line " << i;
            EXPECT_EQ(lines[i].begin, (LineEndLink{id, c.lines[i].port})) << "kind " << c.kind << " line " << i;
            EXPECT_EQ(lines[i].title, c.lines[i].title) << "kind " << c.kind << " line " << i;
            // These are real connections of the schema, unlike the lines of the decorative line
            // tool.
            EXPECT_FALSE(lines[i].decorative) << "kind " << c.kind << " line " << i;
        }
    }
}

TEST_F(RoutePointDefaultsTest, ASwitchPointStartsWithThreeTransitionsAndNoLine) {
    auto& point = make<RecordingSwitchPoint>("switch", 77, {40, 20, 80, 84});
    // The kind is passed apart from the object, and the three transitions arrive through
    // ISwitchPointTransitions, which the recording class adds to the scripted point.
    control->insertion.addRoutePointDefaults(face(point), {40, 20, 80, 84}, 6);
    ASSERT_EQ(point.added.size(), 3u);
    for (const auto& transition : point.added) {
        EXPECT_EQ(transition.backColor, tavo::Color(4, tavo::CompositeID{}));
        EXPECT_TRUE(transition.title.isEmpty());
    }
    // Each transition is added with keepSize set, so adding three of them asks for no change to
    // the size of the point.
    EXPECT_EQ(point.keptSize, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(madeLines().empty());
}

}  // namespace
}  // namespace drafel::testing
