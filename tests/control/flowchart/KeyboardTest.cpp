// The keys that reach the control's window: the view scrolls, a read-only schema is
// walked item by item, Delete and Esc act on the selection, and the arrow keys move,
// resize or copy the selection, each keyboard move one undo step.
#include <string>
#include <vector>

#include "KeyboardFixture.h"
#include "LookupFixture.h"

namespace drafel::testing {
namespace {

// An item that may take the keys it is offered, and keeps what it was offered.
class KeyTakingItem : public ScriptedShape {
  public:
    // The map adds no interface and only chains to that of ScriptedShape, so the class is queried
    // just as a scripted shape is.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<KeyTakingItem, ScriptedShape>(), com::endOfMap()};
        return map;
    }
    // The offer is recorded before the answer is given, so a key shows up in the list whether the
    // item takes it or not.
    bool onKeyDown(std::uint32_t key, std::uint32_t) override {
        offered.push_back("down " + std::to_string(key));
        return takes;
    }
    bool onCtrlKeyUp(std::uint32_t key, std::uint32_t) override {
        offered.push_back("ctrl-up " + std::to_string(key));
        return takes;
    }
    // A new frame is noted in the same list as the keys. If the control moved the item as well as
    // offering it the key, the extra "setRect" entry would break the exact comparison of the list.
    void setRect(const tavo::Rect& value) override {
        offered.push_back("setRect");
        rect = value;
    }
    bool takes = true;
    std::vector<std::string> offered;
};

// A line whose frame the arrow keys may set.
class MovableLine : public ScriptedLine {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<MovableLine, ScriptedLine>(), com::endOfMap()};
        return map;
    }
    // Calls are counted even if the frame stays the same, so a test can tell a line that was left
    // alone from one that was set to its old place. Only rect changes; bounds keeps its first
    // value.
    void setRect(const tavo::Rect& value) override {
        ++rectsSet;
        rect = value;
    }
    int rectsSet = 0;
};

class KeyboardTest : public KeyboardFixture {
  protected:
    void TearDown() override {
        // The test's own references to the scripted items are released before the base fixture
        // takes down what it set up.
        scripted.clear();
        KeyboardFixture::TearDown();
    }
    // A scripted item shown by the control, living as long as the test.
    template <class Item>
    Item& scriptedItem(std::int32_t id, const tavo::Rect& rect) {
        // The object is made through the COM factory and then reached through its base interface,
        // which leads back to the implementation class so that a test can set its fields. Putting
        // the reference in `scripted` keeps the returned C++ reference valid even after the item
        // has been taken out of the control's list.
        tavo::InterfacePtr<IUnknown> made;
        EXPECT_EQ(com::createInstance<Item>(nullptr, IUnknown::iid, made.putVoid()), S_OK);
        auto base = tavo::queryInterface<ISchemaItemBase>(made.get());
        auto& scriptedItem = static_cast<Item&>(*SchemaItem::fromBase(base.get()));
        scriptedItem.id = id;
        scriptedItem.rect = scriptedItem.bounds = rect;
        scripted.push_back(made);
        control->items.emplace_back(static_cast<ISchemaItem*>(&scriptedItem));
        return scriptedItem;
    }
    // Expected frames are built from the control's own grid step, so the tests hold whatever that
    // step is.
    tavo::Point step() { return {control->getGridStepX(), control->getGridStepY()}; }

    static tavo::Rect moved(const tavo::Rect& r, std::int32_t dx, std::int32_t dy) {
        return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    }

    std::vector<tavo::InterfacePtr<IUnknown>> scripted;
};

TEST_F(KeyboardTest, ScrollKeysMoveTheViewAndAreConsumed) {
    makeScrollable();
    const tavo::Size client = clientSize();
    struct Case {
        const char* name;
        UINT key;
        std::uint32_t modifiers;
        tavo::Point from, to;
        bool mirrored = false;
        bool readOnly = false;
    };
    // An arrow scrolls by 20, a page key by the client height, and with Alt by the client width. A
    // position never goes below zero: from y 8, Up would give -12 and stops at 0. In a mirrored
    // window Left raises x from 0 to 20, as Right does otherwise. A key that cannot scroll any
    // further is still consumed.
    const std::vector<Case> cases = {
        {"down", VK_DOWN, kNone, {0, 0}, {0, 20}},
        {"right", VK_RIGHT, kNone, {0, 0}, {20, 0}},
        {"left", VK_LEFT, kNone, {40, 40}, {20, 40}},
        {"up", VK_UP, kNone, {40, 40}, {40, 20}},
        {"left at the origin", VK_LEFT, kNone, {0, 0}, {0, 0}},
        {"up at the origin", VK_UP, kNone, {5, 0}, {5, 0}},
        {"up short of the origin", VK_UP, kNone, {0, 8}, {0, 0}},
        {"read-only", VK_DOWN, kNone, {0, 0}, {0, 20}, false, true},
        {"mirrored left", VK_LEFT, kNone, {0, 0}, {20, 0}, true},
        {"page down", VK_NEXT, kNone, {0, 0}, {0, client.cy}},
        {"page up", VK_PRIOR, kNone, {0, client.cy + 10}, {0, 10}},
        {"alt page down", VK_NEXT, platform::kAlt, {0, 0}, {client.cx, 0}},
        {"alt page up", VK_PRIOR, platform::kAlt, {client.cx + 5, 0}, {5, 0}},
    };
    for (const Case& c : cases) {
        control->scrollPos = c.from;
        control->setRightToLeft(c.mirrored);
        control->readOnly = c.readOnly;
        EXPECT_TRUE(keyDown(c.key, c.modifiers)) << c.name;
        EXPECT_EQ(control->scrollPos, c.to) << c.name;
    }
    control->setRightToLeft(false);
    control->readOnly = false;
}

TEST_F(KeyboardTest, KeysTypedIntoTheFocusedControlReachItsHandlers) {
    makeScrollable();
    addAt("a", {10, 10, 60, 40});
    // These keys go in as platform input events instead of direct handler calls, so the way from
    // the focused window to the handlers is covered too. F2 is sent as a key-up because that is
    // the half of the key press that starts title editing.
    platform::deliverInputEvent(key(VK_DOWN));
    EXPECT_EQ(control->scrollPos, (tavo::Point{0, 20}));
    select({"a"}, "a");
    platform::InputEvent up = key(VK_F2);
    up.kind = platform::InputEvent::Kind::keyUp;
    platform::deliverInputEvent(up);
    EXPECT_EQ(control->titleEditing.editedItemId(), idOf("a"));
}

TEST_F(KeyboardTest, KeysArePassedOnWhileTheFormLocksTheControlOrItsHostNeitherEditsNorLetsItEdit) {
    makeScrollable();
    struct Case {
        const char* name;
        bool locked;
        std::int32_t mode, editState;
        bool taken;
    };
    // The lock outweighs a mode that would take keys: mode 2 is refused while locked. Mode 0 takes
    // keys with an edit state of 1 but not with 0, and mode 2 takes them with an edit state of 0.
    const std::vector<Case> cases = {{"locked", true, 2, 0, false},
                                     {"mode 0 outside editing", false, 0, 0, false},
                                     {"mode 0 while edited", false, 0, 1, true},
                                     {"mode 2", false, 2, 0, true}};
    for (const Case& c : cases) {
        control->scrollPos = {};
        KeyboardFormState::lockedOf(*control) = c.locked;
        KeyboardFormState::modeOf(*control) = c.mode;
        KeyboardFormState::editStateOf(*control) = c.editState;
        EXPECT_EQ(keyDown(VK_DOWN), c.taken) << c.name;
        EXPECT_EQ(control->scrollPos, (c.taken ? tavo::Point{0, 20} : tavo::Point{})) << c.name;
        // F2 going up is passed on even in the rows where keys are taken, because no item is
        // selected whose title could be edited.
        EXPECT_EQ(keyUp(VK_F2), false) << c.name;
    }
    KeyboardFormState::lockedOf(*control) = false;
    KeyboardFormState::modeOf(*control) = 2;
    KeyboardFormState::editStateOf(*control) = 0;
}

TEST_F(KeyboardTest, EscStopsMiddleButtonPanningAndIsPassedOnEvenWhenLocked) {
    makeScrollable();
    control->panning.onMiddleButtonDown(0);
    ASSERT_TRUE(control->panning.isActive());
    // The lock comes after panning has begun. A locked control passes keys on without acting on
    // them, so the handler has to stop panning before it looks at the lock; otherwise Esc could
    // not end it here.
    KeyboardFormState::lockedOf(*control) = true;
    EXPECT_FALSE(keyDown(VK_ESCAPE));
    EXPECT_FALSE(control->panning.isActive());
    KeyboardFormState::lockedOf(*control) = false;
}

TEST_F(KeyboardTest, ArrowsOfAReadOnlySchemaWalkTheTabOrderByGroupLeadersAndBringTheItemIntoView) {
    makeScrollable();
    models["wide"]->setTabIndex(9);
    addAt("a", {10, 10, 60, 40}, 1);
    addAt("b", {80, 10, 130, 40}, 2, 5);
    addAt("c", {150, 10, 200, 40}, 3, 5);
    addAt("far", {2000, 1500, 2050, 1540}, 4);
    control->readOnly = true;
    select({"a"}, "a");
    struct Step {
        UINT key;
        std::vector<std::string> selected;
        std::string current;
    };
    // Right and Down go forward in tab order, Left and Up go back. From "a" (index 1) the walk
    // reaches "b" (2) and selects its whole group 5, then skips "c" (3) and goes on to "far" (4).
    // Going back, it lands on "b" again and not on "c", since a group is entered at its member
    // with the lowest tab index. "wide" has index 9 to keep it behind all of these.
    const std::vector<Step> steps = {{VK_RIGHT, {"b", "c"}, "b"},
                                     {VK_DOWN, {"far"}, "far"},
                                     {VK_UP, {"b", "c"}, "b"},
                                     {VK_LEFT, {"a"}, "a"}};
    for (const Step& s : steps) {
        EXPECT_TRUE(keyDown(s.key)) << s.current;
        EXPECT_EQ(selectedNames(), s.selected) << s.current;
        EXPECT_EQ(currentName(), s.current) << s.current;
        EXPECT_EQ(control->focusMarkRect, tavo::Rect{}) << "the pending rectangle is used up";
        if (s.current == "far") {
            // The view moved far enough to show the item it walked to.
            EXPECT_GT(control->scrollPos.x, 0);
            EXPECT_GT(control->scrollPos.y, 0);
            control->scrollPos = {};
        }
    }
    // Other keys of a read-only schema are passed on and change nothing.
    const std::size_t count = control->items.size();
    EXPECT_FALSE(keyDown(VK_DELETE));
    EXPECT_EQ(control->items.size(), count);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"a"});
    control->readOnly = false;
}

TEST_F(KeyboardTest, DeleteRemovesTheSelectionAsOneStepAndLeavesTabOrderMode) {
    addAt("a", {10, 10, 60, 40});
    addAt("b", {80, 10, 130, 40});
    addAt("kept", {150, 10, 200, 40});
    // The count is taken after the items were added, so the later comparisons measure only what
    // Delete pushes: nothing without a selection, and one step for two removed items.
    const std::size_t steps = control->undoCount();
    EXPECT_FALSE(keyDown(VK_DELETE)) << "nothing selected: passed on";
    EXPECT_EQ(control->undoCount(), steps);

    select({"a", "b"}, "a");
    control->tabOrder.enter();
    EXPECT_TRUE(keyDown(VK_DELETE));
    EXPECT_FALSE(control->tabOrder.isOn());
    EXPECT_EQ(control->items.size(), 1u);
    EXPECT_EQ(control->items.front().get(), item("kept"));
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_REMOVE_ITEMS"));
}

TEST_F(KeyboardTest, EscWithNothingSelectedIsConsumedAndEndsTheBandAndTabOrderMode) {
    addAt("a", {10, 10, 60, 40});
    struct Case {
        const char* name;
        bool band, tabOrder;
    };
    // Esc counts as consumed even in the first row, where there is nothing to end. This differs
    // from Esc with a selection, which clears the selection and is passed on.
    for (const Case& c : {Case{"nothing going on", false, false}, Case{"a rubber band", true, false},
                          Case{"tab-order mode", false, true}}) {
        if (c.band) control->rubberBand.beginRubberBand({5, 5});
        if (c.tabOrder) control->tabOrder.enter();
        EXPECT_TRUE(keyDown(VK_ESCAPE)) << c.name;
        EXPECT_FALSE(control->rubberBand.rubberBandStart().present) << c.name;
        EXPECT_FALSE(control->tabOrder.isOn()) << c.name;
    }
}

TEST_F(KeyboardTest, EscWithASelectionClearsItAndIsPassedOn) {
    addAt("a", {10, 10, 60, 40});
    select({"a"}, "a");
    // The bounds are filled in by hand because an empty rectangle could not show that Esc resets
    // them along with the selection and the current item.
    control->selectionBounds = {10, 10, 60, 40};
    EXPECT_FALSE(keyDown(VK_ESCAPE));
    EXPECT_TRUE(control->selection.empty());
    EXPECT_EQ(control->currentItemId, -1);
    EXPECT_EQ(control->selectionBounds, tavo::Rect{});
}

TEST_F(KeyboardTest, TheOnlySelectedItemIsOfferedTheKeyFirstAsTheMirroredWindowTranslatesIt) {
    KeyTakingItem& taker = scriptedItem<KeyTakingItem>(901, {10, 10, 60, 40});
    addAt("other", {80, 10, 130, 40});
    control->selection.emplace_back(static_cast<ISchemaItem*>(&taker));
    // It took Delete: nothing is deleted.
    EXPECT_TRUE(keyDown(VK_DELETE));
    EXPECT_EQ(control->items.size(), 2u);
    // The mirrored window swaps the arrow before the item is offered it, so the item sees VK_RIGHT
    // for a pressed VK_LEFT and need not know about mirroring.
    control->setRightToLeft(true);
    EXPECT_TRUE(keyDown(VK_LEFT));
    control->setRightToLeft(false);
    EXPECT_EQ(taker.offered, (std::vector<std::string>{"down " + std::to_string(VK_DELETE),
                                                       "down " + std::to_string(VK_RIGHT)}));
    // Ctrl+Up and Ctrl+Down going up are offered too, other key-ups not.
    taker.offered.clear();
    EXPECT_TRUE(keyUp(VK_UP, platform::kCtrl));
    EXPECT_TRUE(keyUp(VK_DOWN, platform::kCtrl));
    // Ctrl must be the only modifier: with Shift held as well, the same arrow going up is passed
    // on without the item being asked.
    EXPECT_FALSE(keyUp(VK_UP, platform::kCtrl | platform::kShift));
    EXPECT_FALSE(keyUp(VK_LEFT, platform::kCtrl));
    EXPECT_EQ(taker.offered,
              (std::vector<std::string>{"ctrl-up " + std::to_string(VK_UP), "ctrl-up " + std::to_string(VK_DOWN)}));

    // With two items selected nobody is offered the key.
    taker.offered.clear();
    taker.takes = false;
    control->selection.emplace_back(item("other"));
    EXPECT_FALSE(keyDown(VK_F3));
    EXPECT_TRUE(taker.offered.empty());
}

TEST_F(KeyboardTest, F2GoingUpEditsTheTitleOfTheOnlySelectedItem) {
    addAt("a", {10, 10, 60, 40});
    addAt("b", {80, 10, 130, 40});
    // The refused cases come first and the accepted one last, since a successful F2 leaves a title
    // being edited and the checks for -1, meaning no edited item, would no longer hold.
    select({"a", "b"}, "a");
    EXPECT_FALSE(keyUp(VK_F2));
    EXPECT_EQ(control->titleEditing.editedItemId(), -1);
    control->readOnly = true;
    select({"a"}, "a");
    EXPECT_FALSE(keyUp(VK_F2)) << "read-only";
    EXPECT_EQ(control->titleEditing.editedItemId(), -1);
    control->readOnly = false;
    EXPECT_TRUE(keyUp(VK_F2));
    EXPECT_EQ(control->titleEditing.editedItemId(), idOf("a"));
}

// --- keyboard moves ------------------------------------------------------------------------------------

TEST_F(KeyboardTest, AKeyboardMoveGoesByTheGridStepAndIsOneUndoStepHoweverManyStepsItTakes) {
    addAt("a", {40, 40, 90, 70});
    select({"a"}, "a");
    const tavo::Rect start = rectOf("a");
    const std::size_t steps = control->undoCount();
    // No key goes up between these four presses, so they form one move even though the direction
    // changes from right to down. The first press pushes the undo step and the others add to it;
    // the key-up below is what closes the move.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(keyDown(VK_RIGHT));
    EXPECT_TRUE(keyDown(VK_DOWN));
    EXPECT_EQ(rectOf("a"), moved(start, 3 * step().x, step().y));
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_MOVE"));
    EXPECT_TRUE(keyUp(VK_DOWN));
    EXPECT_FALSE(control->keyboardDragMode);
    // The status texts show where the selection went.
    EXPECT_EQ(control->selectionBounds, rectOf("a"));

    EXPECT_TRUE(keyDown(VK_LEFT));
    EXPECT_TRUE(keyUp(VK_LEFT));
    EXPECT_EQ(control->undoCount(), steps + 2) << "a new keyboard move is a new step";
    const std::int32_t id = idOf("a");
    // The first undo takes back the single step left, the second the whole move of three steps
    // right and one down. The item is then looked up by its id, so the check does not rely on undo
    // keeping the same object.
    control->executeUndo();
    control->executeUndo();
    tavo::Rect undone{};
    ASSERT_TRUE(control->findItemById(id));
    control->findItemById(id)->getRect(undone);
    EXPECT_EQ(undone, start);
}

TEST_F(KeyboardTest, AnItemAtTheOriginGoesNoFurtherButTheMoveIsStillAStep) {
    addAt("a", {0, 0, 50, 30});
    select({"a"}, "a");
    const std::size_t steps = control->undoCount();
    for (UINT key : {VK_LEFT, VK_UP}) {
        EXPECT_TRUE(keyDown(key));
        EXPECT_EQ(rectOf("a"), (tavo::Rect{0, 0, 50, 30}));
    }
    // Both presses belong to one move because no key went up in between. Its step is pushed
    // although the frame never changed, so an undo may have nothing visible to take back.
    EXPECT_EQ(control->undoCount(), steps + 1);
}

TEST_F(KeyboardTest, ShiftResizesTheRightOrBottomEdgeAndAStepBelowTheMinimumIsRefusedForEveryItem) {
    addAt("narrow", {40, 40, 60, 80});  // at the minimum width of 20
    addAt("wide", {100, 40, 200, 80});
    const tavo::Point s = step();
    struct Case {
        const char* name;
        std::vector<std::string> selected;
        UINT key;
        tavo::Rect narrow, wide;
    };
    // The rows share the two items, so each starts from the frames the row before it left: "wide"
    // grows by a step each way and is brought back to 200 by 80. In the last row "narrow" is 20
    // wide and a step less would fall below the minimum, so "wide" stays at 200 too, although it
    // is 100 wide and has room. Resizing uses the undo name of a move.
    const std::vector<Case> cases = {
        {"wider", {"wide"}, VK_RIGHT, {40, 40, 60, 80}, {100, 40, 200 + s.x, 80}},
        {"taller", {"wide"}, VK_DOWN, {40, 40, 60, 80}, {100, 40, 200 + s.x, 80 + s.y}},
        {"shorter", {"wide"}, VK_UP, {40, 40, 60, 80}, {100, 40, 200 + s.x, 80}},
        {"narrower", {"wide"}, VK_LEFT, {40, 40, 60, 80}, {100, 40, 200, 80}},
        {"too narrow", {"narrow", "wide"}, VK_LEFT, {40, 40, 60, 80}, {100, 40, 200, 80}},
    };
    for (const Case& c : cases) {
        select(c.selected, c.selected.front());
        EXPECT_TRUE(keyDown(c.key, platform::kShift)) << c.name;
        EXPECT_TRUE(keyUp(c.key, platform::kShift)) << c.name;
        EXPECT_EQ(rectOf("narrow"), c.narrow) << c.name;
        EXPECT_EQ(rectOf("wide"), c.wide) << c.name;
        EXPECT_EQ(lastUndoName(), text("IDS_UNDO_MOVE")) << c.name;
    }
}

TEST_F(KeyboardTest, LinesAttachedAtAnEndAreLeftToFollowTheirItems) {
    struct Case {
        const char* name;
        bool decorative;
        std::int32_t begin, end;
        std::uint32_t modifiers;
        bool moves;
    };
    // An itemId of -1 is a free end and 7 an attached one. A connection with either end attached
    // is left alone. A decorative line attached at its begin may still be stretched with Shift,
    // since that moves only the right or bottom edge and the begin keeps its place; attached at
    // its end it may not.
    const std::vector<Case> cases = {
        {"free connection", false, -1, -1, kNone, true},
        {"connection attached at its begin", false, 7, -1, kNone, false},
        {"connection attached at its end", false, -1, 7, kNone, false},
        {"free decorative line", true, -1, -1, kNone, true},
        {"decorative line attached at its begin", true, 7, -1, kNone, false},
        {"decorative line stretched from an attached begin", true, 7, -1, platform::kShift, true},
        {"decorative line attached at its end", true, -1, 7, platform::kShift, false},
    };
    addAt("shape", {200, 200, 260, 240});
    for (const Case& c : cases) {
        MovableLine& line = scriptedItem<MovableLine>(800, {40, 40, 120, 40});
        line.decorative = c.decorative;
        line.begin.itemId = c.begin;
        line.end.itemId = c.end;
        control->selection.clear();
        control->selection.emplace_back(static_cast<ISchemaItem*>(&line));
        // The shape is selected with the line so that every row has something that must move. This
        // shows that the key took effect even where the line is expected to stay put. With two
        // items selected, the key is also not offered to the line first.
        control->selection.emplace_back(item("shape"));
        const tavo::Rect shapeBefore = rectOf("shape");
        EXPECT_TRUE(keyDown(VK_RIGHT, c.modifiers)) << c.name;
        EXPECT_TRUE(keyUp(VK_RIGHT, c.modifiers)) << c.name;
        EXPECT_EQ(line.rectsSet, c.moves ? 1 : 0) << c.name;
        EXPECT_NE(rectOf("shape"), shapeBefore) << c.name;
        EXPECT_FALSE(control->lineFittingOff) << c.name;
        control->selection.clear();
        // The line was appended last, so this takes it out again before the next row adds another
        // with the same id 800. Each row has a new line, whose count of set frames starts at 0.
        control->items.pop_back();
    }
}

TEST_F(KeyboardTest, AFlatLineResizedWithShapesIsStretchedAndStaysFlat) {
    addAt("shape", {200, 200, 260, 240});
    MovableLine& line = scriptedItem<MovableLine>(800, {40, 40, 120, 40});
    line.decorative = true;
    control->selection.emplace_back(static_cast<ISchemaItem*>(&line));
    control->selection.emplace_back(item("shape"));
    // One step wider and two narrower leave both items one step narrower than at first. The line
    // has a height of 0, from 40 to 40, which must not count as below the minimum; otherwise the
    // step would be refused for the shape as well.
    for (UINT key : {VK_RIGHT, VK_LEFT, VK_LEFT}) EXPECT_TRUE(keyDown(key, platform::kShift));
    EXPECT_EQ(line.rect, (tavo::Rect{40, 40, 120 - step().x, 40}));
    EXPECT_EQ(rectOf("shape"), (tavo::Rect{200, 200, 260 - step().x, 240}));
}

TEST_F(KeyboardTest, CtrlArrowsMoveOnlyACopyOutlineAndPushNoStepOfTheirOwn) {
    addAt("a", {40, 40, 90, 70});
    select({"a"}, "a");
    const tavo::Rect start = rectOf("a");
    const std::size_t steps = control->undoCount();
    // The distance adds up in keyboardDragOffset over the presses, and the outline is the item's
    // frame shifted by that total. The item's own frame is not touched, so there is nothing to
    // undo yet.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(keyDown(VK_RIGHT, platform::kCtrl));
    EXPECT_EQ(rectOf("a"), start) << "the item itself stays";
    EXPECT_EQ(control->undoCount(), steps);
    EXPECT_TRUE(control->focusMarkShown);
    EXPECT_EQ(control->focusMarkRect, moved(start, 3 * step().x, 0));
    EXPECT_EQ(control->keyboardDragOffset, (tavo::Point{3 * step().x, 0}));
    EXPECT_EQ(control->drag.dragHandle(), 9);
    // Ctrl let go: the next arrow ends the copy and is passed on; nothing was copied.
    const std::size_t count = control->items.size();
    EXPECT_FALSE(keyDown(VK_RIGHT));
    EXPECT_FALSE(control->keyboardDragMode);
    EXPECT_FALSE(control->focusMarkShown);
    EXPECT_EQ(control->drag.dragHandle(), 0);
    EXPECT_EQ(control->keyboardDragOffset, tavo::Point{});
    EXPECT_EQ(control->items.size(), count);
    EXPECT_EQ(rectOf("a"), start);
}

TEST_F(KeyboardTest, TheCopyOutlineIsRepaintedWhereTheScrolledWindowShowsIt) {
    makeScrollable();
    addAt("a", {40, 140, 90, 170});
    select({"a"}, "a");
    control->scrollPos = {0, 100};
    control->updateScrollBars();
    // Everything still waiting to be painted is dealt with first, so the update rectangle read
    // below holds only what the key press itself invalidates.
    platform::paintPendingWindows();
    EXPECT_TRUE(keyDown(VK_RIGHT, platform::kCtrl));
    EXPECT_EQ(control->focusMarkRect, moved(rectOf("a"), step().x, 0)) << "kept in model units";
    // The live position and size texts follow the outline.
    EXPECT_EQ(control->selectionBounds, control->focusMarkRect);
    RECT invalid{};
    // The update rectangle is in window pixels, so the scroll position is taken off: top 140 - 100
    // = 40 and bottom 170 - 100 = 70. Its left edge is 40 plus a step, which means that the place
    // of the item itself is not repainted.
    ASSERT_TRUE(control->GetUpdateRect(&invalid));
    EXPECT_EQ((tavo::Rect{invalid.left, invalid.top, invalid.right, invalid.bottom}),
              (tavo::Rect{40 + step().x, 40, 90 + step().x, 70}));
}

TEST_F(KeyboardTest, AnyOtherKeyEndsAKeyboardMoveAndAltArrowsArePassedOn) {
    addAt("a", {40, 40, 90, 70});
    select({"a"}, "a");
    const tavo::Rect start = rectOf("a");
    // Alt with an arrow must not even begin a move, which is why both the frame and the drag mode
    // are checked before the plain arrow starts one.
    EXPECT_FALSE(keyDown(VK_RIGHT, platform::kAlt));
    EXPECT_EQ(rectOf("a"), start);
    EXPECT_FALSE(control->keyboardDragMode);

    EXPECT_TRUE(keyDown(VK_RIGHT));
    EXPECT_TRUE(control->keyboardDragMode);
    // Outside a move, Esc would clear the selection. While one is going on, the key is used up by
    // ending it.
    EXPECT_FALSE(keyDown(VK_ESCAPE)) << "Esc ends the move, passed on";
    EXPECT_FALSE(control->keyboardDragMode);
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"a"}) << "and keeps the selection";
}

TEST_F(KeyboardTest, OnlyAMoveBegunWithCtrlIsCopiedWhenItsArrowGoesUp) {
    addAt("a", {40, 40, 90, 70});
    select({"a"}, "a");
    const std::size_t count = control->items.size();
    EXPECT_TRUE(keyDown(VK_RIGHT));
    // The first press settles what kind of move this is. Ctrl pressed later neither turns it into
    // a copy nor shows an outline, so the second press moves the item another step, and letting
    // the arrow go with Ctrl held adds no item.
    EXPECT_TRUE(keyDown(VK_RIGHT, platform::kCtrl));
    EXPECT_EQ(rectOf("a"), (tavo::Rect{40 + 2 * step().x, 40, 90 + 2 * step().x, 70})) << "a plain move goes on moving";
    EXPECT_NO_THROW(EXPECT_TRUE(keyUp(VK_RIGHT, platform::kCtrl)));
    EXPECT_EQ(control->items.size(), count);
    EXPECT_FALSE(control->keyboardDragMode);
    EXPECT_FALSE(control->focusMarkShown);
}

TEST_F(KeyboardTest, AMovedItemLeftOutOfViewIsBroughtBackIntoViewWhenTheMoveEnds) {
    makeScrollable();
    addAt("a", {40, 40, 90, 70});
    select({"a"}, "a");
    // With the view starting at y 1000, the item, which ends at y 70, lies far above it. The arrow
    // moves it all the same, and scrolling waits for the key-up.
    control->scrollPos = {0, 1000};
    EXPECT_TRUE(keyDown(VK_RIGHT));
    EXPECT_EQ(control->scrollPos, (tavo::Point{0, 1000})) << "the view stays while the arrow repeats";
    EXPECT_TRUE(keyUp(VK_RIGHT));
    EXPECT_EQ(control->scrollPos.x, 0) << "in view across";
    // The item's top stays at 40 because it moved only sideways, so a scroll position below 40
    // puts that edge inside the view again.
    EXPECT_LT(control->scrollPos.y, 40) << "brought back down";
    EXPECT_EQ(control->focusMarkRect, tavo::Rect{});
}

TEST_F(KeyboardTest, CtrlRightThreeTimesAndLetGoLeavesOneCopyThreeStepsRightOfTheItem) {
    addAt("a", {40, 40, 90, 70});
    select({"a"}, "a");
    const tavo::Rect start = rectOf("a");
    const std::size_t count = control->items.size();
    const std::size_t steps = control->undoCount();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(keyDown(VK_RIGHT, platform::kCtrl));
    // The copy is made only by this key-up, at the distance added up so far. It pushes the one
    // undo step, moves the selection to the copy, and sets the offset and the drag handle back so
    // that the next move starts from nothing.
    EXPECT_TRUE(keyUp(VK_RIGHT, platform::kCtrl));
    ASSERT_EQ(control->items.size(), count + 1);
    EXPECT_EQ(rectOf("a"), start) << "the item itself stays";
    ASSERT_EQ(control->selection.size(), 1u) << "the copy is selected";
    tavo::Rect copy{};
    control->selection.front()->getRect(copy);
    EXPECT_EQ(copy, moved(start, 3 * step().x, 0));
    EXPECT_EQ(control->undoCount(), steps + 1);
    EXPECT_EQ(lastUndoName(), text("IDS_UNDO_COPY_ITEMS"));
    EXPECT_FALSE(control->keyboardDragMode);
    EXPECT_EQ(control->keyboardDragOffset, tavo::Point{});
    EXPECT_EQ(control->drag.dragHandle(), 0);
}

TEST_F(KeyboardTest, HomeScrollsToTheOriginAndEndToTheItemsEndThenPassesItOn) {
    makeScrollable();
    const tavo::Size client = clientSize();
    control->scrollPos = {100, 100};
    EXPECT_TRUE(keyDown(VK_HOME));
    EXPECT_EQ(control->scrollPos, tavo::Point{});
    tavo::Size extent{};
    control->owner().getItemsExtent(extent);
    // End scrolls to the items' extent less the client size, which brings the farthest right and
    // bottom edges to the window's own edges. It does so in both states and still reports the key
    // as not consumed, unlike Home. The position is set back to zero each time so that the second
    // pass has to scroll by itself.
    for (bool readOnly : {false, true}) {
        control->readOnly = readOnly;
        control->scrollPos = {};
        EXPECT_FALSE(keyDown(VK_END)) << readOnly;
        EXPECT_EQ(control->scrollPos, (tavo::Point{extent.cx - client.cx, extent.cy - client.cy})) << readOnly;
    }
    control->readOnly = false;
}

}  // namespace
}  // namespace drafel::testing
