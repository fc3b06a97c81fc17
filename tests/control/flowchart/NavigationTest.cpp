// Walking the items in tab order, one visit per group at its leader, and the keys
// the control takes before its window sees them: Esc, Tab, Enter and Alt.
#include <string>
#include <vector>

#include "KeyboardFixture.h"
#include "LookupFixture.h"
#include "control/base/InplaceTextEditor.h"
#include "services/property_palette.h"

namespace drafel::testing {
namespace {

// A line of no group with a tab index and a title of its own choosing.
class TabbedLine : public ScriptedLine {
  public:
    // Adds no interface of its own, so every query goes on to ScriptedLine's map.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::chain<TabbedLine, ScriptedLine>(), com::endOfMap()};
        return map;
    }
    std::int32_t getTabIndex() override { return tabIndex; }
    // Zero means no group, so the walk treats each line as a stop of its own.
    std::int32_t getGroupId() override { return 0; }
    void getTitleText(orsa::BasicString& text) override { text = title; }
    // Read afresh through getTabIndex, so a test can set it after the line is made.
    std::int32_t tabIndex = -1;
    orsa::BasicString title;
};

// Items come in two kinds: decorations known by name through the fixture, and lines that the test
// makes itself and keeps alive in its own list.
class NavigationTest : public KeyboardFixture {
  protected:
    void TearDown() override {
        // The test's own references go first, while the base has not yet begun to take the control
        // down.
        lines.clear();
        KeyboardFixture::TearDown();
    }
    // A decoration with a tab index and group; its frame does not matter here.
    void tabbed(const std::string& name, std::int32_t tabIndex, std::int32_t group = 0) {
        addAt(name, {10, 10, 60, 40}, tabIndex, group);
    }
    // Makes a line, puts it among the control's items and returns it. The reference stays valid
    // until teardown, because the list below holds on to the object. With the default empty title
    // the line has nothing to edit.
    TabbedLine& line(std::int32_t id, std::int32_t tabIndex, const char16_t* title = u"") {
        tavo::InterfacePtr<IUnknown> made;
        EXPECT_EQ(com::createInstance<TabbedLine>(nullptr, IUnknown::iid, made.putVoid()), S_OK);
        auto base = tavo::queryInterface<ISchemaItemBase>(made.get());
        auto& made_line = static_cast<TabbedLine&>(*SchemaItem::fromBase(base.get()));
        made_line.id = id;
        made_line.tabIndex = tabIndex;
        made_line.title = title;
        // The line is horizontal and so has no height. It lies away from the decorations, although
        // the walk goes by tab index and not by position.
        made_line.rect = made_line.bounds = {300, 300, 340, 300};
        lines.push_back(made);
        control->items.emplace_back(static_cast<ISchemaItem*>(&made_line));
        return made_line;
    }
    // Gives "-" for no item and "?" for one the fixture has no name for, such as a line, so that a
    // failed check still prints something readable.
    std::string nameOf(ISchemaItem* item) {
        for (const auto& [name, it] : named)
            if (it == item) return name;
        return item ? "?" : "-";
    }
    // Sets the current item alone and leaves the selection as it is, since the walk starts from
    // the current item.
    void setCurrent(const std::string& name) { control->currentItemId = name == "-" ? -1 : idOf(name); }

    std::vector<tavo::InterfacePtr<IUnknown>> lines;
};

// The items are added out of order, so a walk in insertion order would fail. Group 3 has the
// indices 4, 7 and 9 and is visited at 4, the lowest of them.
TEST_F(NavigationTest, TheAdjacentItemFollowsTheTabOrderVisitingEachGroupOnceAtItsLeader) {
    tabbed("g7", 7, 3);
    tabbed("a", 2);
    tabbed("g9", 9, 3);
    tabbed("z", 10);
    tabbed("g4", 4, 3);
    struct Case {
        std::string current;
        bool backward;
        std::string expected;
        bool wrapped;
    };
    // Forward from "g4" the walk passes 7 and 9 and reaches "z" at 10. Backward from "z" it passes
    // them again and stops at "g4". With no current item it begins at either end, which does not
    // count as wrapping.
    const std::vector<Case> cases = {
        {"-", false, "a", false},   {"a", false, "g4", false}, {"g4", false, "z", false},
        {"z", false, "a", true},    {"z", true, "g4", false},  {"g4", true, "a", false},
        {"-", true, "z", false},
        // Wrapping backward lands on the last leader, not on a member of its group.
        {"a", true, "z", true},
    };
    for (const Case& c : cases) {
        setCurrent(c.current);
        tavo::InterfacePtr<ISchemaItem> next;
        // Starts as the opposite of what is expected, so the call has to write the flag itself for
        // the case to pass.
        bool wrapped = !c.wrapped;
        control->selectAdjacentItem(next, c.backward, wrapped);
        EXPECT_EQ(nameOf(next.get()), c.expected) << c.current << (c.backward ? " backward" : " forward");
        EXPECT_EQ(wrapped, c.wrapped) << c.current << (c.backward ? " backward" : " forward");
    }
    EXPECT_EQ(nameOf(control->findGroupLeader(3).get()), "g4");
    // Group 0 means "no group", so it has no leader although "a" and "z" carry it. An unknown
    // group gives null as well.
    EXPECT_EQ(control->findGroupLeader(0).get(), nullptr);
    EXPECT_EQ(control->findGroupLeader(42).get(), nullptr);
}

// Wrapping backward from "a" reaches the group at "g5", its leader, not at "g6" with the highest
// index. The next step must go on to "a" and not visit the group again through "g6".
TEST_F(NavigationTest, ALastGroupIsLeftBehindBackwardAfterOneVisit) {
    tabbed("a", 1);
    tabbed("g5", 5, 2);
    tabbed("g6", 6, 2);
    setCurrent("a");
    tavo::InterfacePtr<ISchemaItem> next;
    bool wrapped = false;
    control->selectAdjacentItem(next, true, wrapped);
    ASSERT_EQ(nameOf(next.get()), "g5");
    setCurrent("g5");
    control->selectAdjacentItem(next, true, wrapped);
    EXPECT_EQ(nameOf(next.get()), "a");
}

// A step forward needs a greater index. From "x" the item "y" at the same 5 does not qualify, so
// the walk wraps to the first item, and from "y" it does the same.
TEST_F(NavigationTest, AnEqualTabIndexIsNotAStepForwardSoTheWalkWraps) {
    tabbed("x", 5);
    tabbed("y", 5);
    for (const char* from : {"x", "y"}) {
        setCurrent(from);
        tavo::InterfacePtr<ISchemaItem> next;
        bool wrapped = false;
        control->selectAdjacentItem(next, false, wrapped);
        EXPECT_TRUE(wrapped) << from;
        EXPECT_EQ(nameOf(next.get()), "x") << from;
    }
}

TEST_F(NavigationTest, TabWalksTheItemsThenLetsGoOfTheSelectionAndTheNextTabLeavesTheControl) {
    tabbed("a", 1);
    tabbed("g2", 2, 4);
    tabbed("g3", 3, 4);
    struct Step {
        std::uint32_t modifiers;
        bool taken;
        std::vector<std::string> selected;
    };
    // Walking off either end first clears the selection and keeps the key; the next Tab is let
    // through so that the focus can leave. After that the walk starts over from the end it faces.
    // Reaching "g2" selects its whole group.
    const std::vector<Step> steps = {
        {kNone, true, {"a"}}, {kNone, true, {"g2", "g3"}}, {kNone, true, {}}, {kNone, false, {}},
        {kNone, true, {"a"}}, {platform::kShift, true, {}}, {platform::kShift, false, {}},
        {platform::kShift, true, {"g2", "g3"}}, {platform::kShift, true, {"a"}},
    };
    int index = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(filter(WM_KEYDOWN, VK_TAB, s.modifiers), s.taken) << "step " << index;
        EXPECT_EQ(selectedNames(), s.selected) << "step " << index;
        ++index;
    }
}

// There is nowhere for the focus to go in document mode, so the walk goes from the last item
// straight to the first, without the stop that has nothing selected.
TEST_F(NavigationTest, TheSchemasDocumentWindowWrapsTabToTheFirstItem) {
    tabbed("a", 1);
    tabbed("b", 2);
    control->documentMode = true;
    select({"b"}, "b");
    EXPECT_TRUE(filter(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"a"});
    EXPECT_FALSE(control->tabWrapped);
}

// Every refused key must also leave the selection empty: a Tab that goes elsewhere may not move
// the walk on.
TEST_F(NavigationTest, TabIsNotTakenWithCtrlInTabOrderModeOnAnEmptySchemaOrForAnotherWindow) {
    EXPECT_FALSE(filter(WM_KEYDOWN, VK_TAB)) << "empty schema";
    tabbed("a", 1);
    EXPECT_FALSE(filter(WM_KEYDOWN, VK_TAB, platform::kCtrl));
    control->tabOrder.enter();
    EXPECT_FALSE(filter(WM_KEYDOWN, VK_TAB));
    control->tabOrder.leave();
    EXPECT_FALSE(filter(WM_KEYDOWN, VK_TAB, kNone, parent.hwnd())) << "the form's own key";
    EXPECT_TRUE(control->selection.empty());
}

TEST_F(NavigationTest, AnEditCarriedOnByTabPassesOverUntitledLinesAndEditsTheNextTitle) {
    tabbed("first", 1);
    line(900, 2);
    tabbed("second", 3);
    select({"first"}, "first");
    // Set by hand to stand for an editor that was closed with Tab. It tells the next Tab to go on
    // editing and not just to select.
    control->editorTabPressed = true;
    EXPECT_TRUE(filter(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"second"});
    // The flag serves one Tab only. If it stayed set, a later plain Tab would open an editor too.
    EXPECT_FALSE(control->editorTabPressed);
    EXPECT_EQ(control->titleEditing.editedItemId(), idOf("second"));
    // Closed before the next Tab, so that the second half starts without an open editor.
    control->titleEditing.inplaceEditor()->close();

    // Past the last item the edit wraps to the first instead of letting go.
    control->editorTabPressed = true;
    EXPECT_TRUE(filter(WM_KEYDOWN, VK_TAB));
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"first"});
    EXPECT_FALSE(control->tabWrapped);
}

// The untitled line at 2 is passed over, but the one at 3 has a title, so the walk stops there and
// does not go on to "second" at 4.
TEST_F(NavigationTest, ALineWithATitleEndsThePassingOver) {
    tabbed("first", 1);
    line(900, 2);
    TabbedLine& titled = line(901, 3, u"yes");
    tabbed("second", 4);
    select({"first"}, "first");
    control->editorTabPressed = true;
    EXPECT_TRUE(filter(WM_KEYDOWN, VK_TAB));
    ASSERT_EQ(control->selection.size(), 1u);
    EXPECT_EQ(control->selection.front().get(), static_cast<ISchemaItem*>(&titled));
}

TEST_F(NavigationTest, EscEndsTheGestureInProgressInItsOrderAndIsNotTakenWithoutOne) {
    tabbed("a", 1);
    select({"a"}, "a");
    struct Case {
        const char* name;
        bool insertion, keyboardMove, band;
        bool taken;
    };
    // Each row starts with fewer gestures than the one before, which shows who comes next in the
    // order: insertion, then the keyboard move, then the band.
    const std::vector<Case> cases = {{"insertion before the others", true, true, true, true},
                                     {"keyboard move before the band", false, true, true, true},
                                     {"rubber band", false, false, true, true},
                                     {"nothing", false, false, false, false}};
    for (const Case& c : cases) {
        if (c.insertion) control->insertion.chooseTool(kDecorationKind);
        control->keyboardDragMode = c.keyboardMove;
        if (c.band) control->rubberBand.beginRubberBand({0, 0});
        EXPECT_EQ(filter(WM_KEYDOWN, VK_ESCAPE), c.taken) << c.name;
        EXPECT_FALSE(control->insertion.isActive()) << c.name;
        // One Esc ends one gesture. The keyboard move survives only if an insertion took the key,
        // and the band below only if either of the others did.
        EXPECT_EQ(control->keyboardDragMode, c.keyboardMove && c.insertion) << c.name;
        EXPECT_EQ(control->rubberBand.rubberBandStart().present, c.band && (c.insertion || c.keyboardMove)) << c.name;
        // Ends whatever the single Esc left running, so the next case has just the gestures it
        // sets.
        control->keyboardDragMode = false;
        control->rubberBand.cancelRubberBand();
    }
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"a"}) << "the selection is the window's Esc";
}

// Alt arrives as WM_SYSKEYDOWN, not WM_KEYDOWN. With no move in progress it must pass through, or
// the window would lose its usual use of the key.
TEST_F(NavigationTest, AltEndsAKeyboardMoveOnlyWhileOneIsInProgress) {
    EXPECT_FALSE(filter(WM_SYSKEYDOWN, VK_MENU, platform::kAlt));
    control->keyboardDragMode = true;
    EXPECT_TRUE(filter(WM_SYSKEYDOWN, VK_MENU, platform::kAlt));
    EXPECT_FALSE(control->keyboardDragMode);
}

TEST_F(NavigationTest, EnterFiresTheSelectionEventOrInTheDocumentWindowShowsTheProperties) {
    tabbed("a", 1);
    struct Case {
        const char* name;
        std::uint32_t modifiers;
        bool tabOrder;
    };
    // With a modifier or in tab-order mode, Enter is neither taken nor reported to the script, as
    // the empty log shows afterwards.
    for (const Case& c : {Case{"shift", platform::kShift, false}, Case{"ctrl", platform::kCtrl, false},
                          Case{"tab-order mode", kNone, true}}) {
        if (c.tabOrder) control->tabOrder.enter();
        EXPECT_FALSE(filter(WM_KEYDOWN, VK_RETURN, c.modifiers)) << c.name;
    }
    control->tabOrder.leave();
    EXPECT_TRUE(recorder->log.empty());

    EXPECT_TRUE(filter(WM_KEYDOWN, VK_RETURN));
    EXPECT_EQ(recorder->log, std::vector<std::string>{"Selection"});
    auto* palette = platform::PropertyPalette::from(
        static_cast<IPropertyPalette*>(process->getService(IPropertyPalette::iid)));
    ASSERT_NE(palette, nullptr);
    // Closed first, so that finding it active proves that Enter opened it.
    palette->activate(false);
    control->documentMode = true;
    EXPECT_TRUE(filter(WM_KEYDOWN, VK_RETURN));
    EXPECT_TRUE(palette->isActive());
    // Still the one event from the Enter before: in document mode the palette takes the place of
    // the Selection event.
    EXPECT_EQ(recorder->log.size(), 1u);
}

}  // namespace
}  // namespace drafel::testing
