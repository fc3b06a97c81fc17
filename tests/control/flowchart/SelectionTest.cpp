// The selection and the current item: the list operations, the click rules with
// their keys and groups, and the cursor.
#include "SelectionFixture.h"
#include "control/flowchart/services/EditingServices.h"
#include "control/flowchart/services/SearchResetTarget.h"

namespace drafel::testing {
namespace {

// A service in the role of the find state's keeper: it counts the resets.
class SearchResetProbe final : public CommandContributor, public SearchResetTarget {
  public:
    // The context is not kept, as the probe only counts.
    explicit SearchResetProbe(EditContext&) {}
    std::optional<CommandGate> gateOf(const tavo::CompositeID&) const override { return std::nullopt; }
    void execute(const CommandInvocation&) override {}
    void updateState(ICommandUIState&) override {}
    void resetSearch() override { ++resets(); }
    // The count belongs to the class, since the control makes the probe and a test holds no
    // pointer to it. It is not set back between tests or cases, so a test reads it before the
    // action and compares the difference.
    static int& resets() {
        static int count = 0;
        return count;
    }
};

class SelectionTest : public SelectionFixture {
  protected:
    // Listed before the control is made, so that the control holds one.
    EditingServiceRegistration resetProbe{&makeEditingService<SearchResetProbe>};

    // A, H alone; G1 and G2 one group.
    void SetUp() override {
        // GoogleTest constructs the fixture, resetProbe included, before it calls SetUp, so the
        // probe is registered by now. The order of the adds matters too: selecting the group
        // yields G1 before G2, whichever of them was clicked.
        SelectionFixture::SetUp();
        add("A");
        add("G1", 5);
        add("G2", 5);
        add("H");
    }
};

// The selection list and currentItemId are separate state: an add changes the current item only
// when the added item ends up as the only selected one.
TEST_F(SelectionTest, AddingKeepsOneEntryPerItemAndMakesASoleItemCurrent) {
    control->addToSelection(item("A"));
    EXPECT_EQ(currentName(), "A");
    control->addToSelection(item("H"));
    EXPECT_EQ(currentName(), "A") << "a second item does not become current";
    control->addToSelection(item("A"));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"A", "H"}));

    // Afterwards the current item A is no longer selected, so code that reads the current item
    // can't assume it is in the selection.
    control->removeFromSelection(item("A"));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"H"}));
    EXPECT_EQ(currentName(), "A") << "removing leaves the current item alone";
    // With no current item and H alone in the list, the add leaves the list unchanged but still
    // has to set the current item.
    control->currentItemId = -1;
    control->addToSelection(item("H"));
    EXPECT_EQ(currentName(), "H") << "the only selected item, added again, is made current again";
    EXPECT_TRUE(control->isItemSelected(static_cast<std::uint32_t>(idOf("H"))));
    EXPECT_FALSE(control->isItemSelected(static_cast<std::uint32_t>(idOf("A"))));

    control->clearSelection();
    EXPECT_TRUE(control->selection.empty());
    EXPECT_EQ(currentName(), "-");
}

// One click: the selection and current item before it, the item and keys, and what must hold after
// it. A current name of "-" means that there is none.
struct ClickCase {
    const char* what;
    std::vector<std::string> before;
    std::string currentBefore;
    std::string clicked;
    bool shift, ctrl;
    std::vector<std::string> after;
    std::string currentAfter;
};

// Ctrl only ever adds, Shift toggles, and Ctrl wins when both are held: Ctrl+Shift on the selected
// H keeps it, where Shift alone would take it out. A group is taken whole only if none of its
// members is selected yet.
TEST_F(SelectionTest, LeftClickFollowsTheKeysAndTheGroups) {
    // When Shift removes the current item, another selected one takes over: from {A, H} with H
    // current, Shift on H leaves {A} with A current.
    const std::vector<ClickCase> cases = {
        {"plain on a selected item", {"A", "H"}, "H", "A", false, false, {"A", "H"}, "A"},
        {"plain on another item", {"A"}, "A", "H", false, false, {"H"}, "H"},
        {"plain on a group of which nothing is selected", {"A"}, "A", "G2", false, false, {"G1", "G2"}, "G2"},
        {"plain on a group member while another is selected", {"G1"}, "G1", "G2", false, false, {"G2"}, "G2"},
        {"Ctrl on a selected item", {"A", "H"}, "H", "A", false, true, {"A", "H"}, "A"},
        {"Ctrl on another item", {"A"}, "A", "H", false, true, {"A", "H"}, "H"},
        {"Ctrl on a group", {"A"}, "A", "G1", false, true, {"A", "G1", "G2"}, "G1"},
        {"Ctrl+Shift on a selected item", {"A", "H"}, "A", "H", true, true, {"A", "H"}, "H"},
        {"Shift on another item", {"A"}, "A", "H", true, false, {"A", "H"}, "H"},
        {"Shift on a group", {"H"}, "H", "G2", true, false, {"H", "G1", "G2"}, "G2"},
        {"Shift on a selected item", {"A", "H"}, "H", "H", true, false, {"A"}, "A"},
        {"Shift on a selected group member takes only that one", {"A", "G1", "G2"}, "A", "G2", true, false,
         {"A", "G1"}, "A"},
        {"Shift on the last selected item", {"H"}, "H", "H", true, false, {}, "-"},
    };
    for (const auto& c : cases) {
        // Sets both the list and the current item, so no case depends on the one before.
        select(c.before, c.currentBefore);
        const int resetsBefore = SearchResetProbe::resets();
        control->selectOnLeftClick(item(c.clicked), c.shift, c.ctrl);
        EXPECT_EQ(selectedNames(), c.after) << c.what;
        EXPECT_EQ(currentName(), c.currentAfter) << c.what;
        // Exactly one reset per click, even when the selection stays the same.
        EXPECT_EQ(SearchResetProbe::resets(), resetsBefore + 1) << c.what << ": the search starts afresh";
    }
}

// Differs from the left click in Shift, which here blocks the click altogether, even together with
// Ctrl.
TEST_F(SelectionTest, RightClickFollowsTheKeysAndTheGroups) {
    const std::vector<ClickCase> cases = {
        {"plain on a selected item", {"A", "H"}, "H", "A", false, false, {"A", "H"}, "A"},
        {"plain on a group", {"A"}, "A", "G1", false, false, {"G1", "G2"}, "G1"},
        {"plain on another item", {"A", "G1"}, "A", "H", false, false, {"H"}, "H"},
        {"Ctrl on another item", {"A"}, "A", "H", false, true, {"A", "H"}, "H"},
        {"Ctrl on a group", {"H"}, "H", "G2", false, true, {"H", "G1", "G2"}, "G2"},
        {"Shift does nothing", {"A"}, "A", "H", true, false, {"A"}, "A"},
        {"Ctrl+Shift does nothing", {"A"}, "A", "G1", true, true, {"A"}, "A"},
    };
    for (const auto& c : cases) {
        select(c.before, c.currentBefore);
        control->selectOnRightClick(item(c.clicked), c.shift, c.ctrl);
        EXPECT_EQ(selectedNames(), c.after) << c.what;
        EXPECT_EQ(currentName(), c.currentAfter) << c.what;
    }
}

TEST_F(SelectionTest, APressOnEmptySpaceEmptiesTheSelectionAndAnnouncesIt) {
    // The argument tells whether the left button was pressed, and the result whether there was
    // anything to empty.
    EXPECT_FALSE(control->clearSelectionOnEmptyClick(true));
    EXPECT_TRUE(recorder->log.empty()) << "nothing to empty, nothing to tell";

    select({"A", "H"}, "A");
    const int resetsBefore = SearchResetProbe::resets();
    EXPECT_TRUE(control->clearSelectionOnEmptyClick(false));
    EXPECT_TRUE(control->selection.empty());
    EXPECT_EQ(currentName(), "-");
    // The exact comparison also shows that select() itself announces nothing.
    EXPECT_EQ(recorder->log, Log{"OnActivate"});
    EXPECT_EQ(SearchResetProbe::resets(), resetsBefore) << "only a left press resets the search";
}

TEST_F(SelectionTest, GroupQueriesLookAtTheWholeItemList) {
    select({"G1"}, "G1");
    // The question is about the group of the item passed in: G2 itself is not selected, but G1 is.
    EXPECT_TRUE(control->hasSelectedGroupMember(item("G2")));
    EXPECT_FALSE(control->isWholeGroupSelected(item("G2")));
    // G1 is already selected, so this also shows that completing a group adds no second entry for
    // it.
    control->selectGroup(5);
    EXPECT_TRUE(control->isWholeGroupSelected(item("G1")));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"G1", "G2"}));
    control->deselectGroup(5);
    EXPECT_TRUE(control->selection.empty());
    // An item of no group is never part of one.
    control->selectGroup(0);
    EXPECT_FALSE(control->hasSelectedGroupMember(item("A")));
    EXPECT_FALSE(control->isWholeGroupSelected(item("A")));
}

}  // namespace
}  // namespace drafel::testing
