// The selection by item ids that drivers outside the module set (IItemSelection): it
// goes through the control's own selection operations, so the current item and the
// script events follow as for any other selection.
#include "SelectionFixture.h"

#include "interfaces/IItemSelection.h"

namespace drafel::testing {
namespace {

// Three items are added, and each test changes the selection through IItemSelection and then reads
// the result back twice: through the same interface as ids, and through the fixture as names and
// the current item. The recorder's log shows which script events the change fired. The interface
// is queried in SetUp after the items exist, and given up in TearDown before the base fixture
// ends.
class ItemSelectionTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        add("plain");
        add("link", 0, true);
        add("other");
        selection = tavo::queryInterface<IItemSelection>(unknown.get());
        ASSERT_TRUE(selection);
    }
    void TearDown() override {
        selection.reset();
        SelectionFixture::TearDown();
    }
    std::uint32_t id(const std::string& name) { return static_cast<std::uint32_t>(idOf(name)); }
    std::vector<std::uint32_t> selectedIds() {
        // Were the ids only appended, the seed 12345 would stay in front and both the list
        // comparison and the check for an empty list would fail.
        std::vector<std::uint32_t> ids{12345};  // emptied first
        selection->getSelectedItemIds(ids);
        return ids;
    }

    tavo::InterfacePtr<IItemSelection> selection;
};

TEST_F(ItemSelectionTest, TheItemsOfTheIdsAreSelectedInOrderAndTheFirstBecomesCurrent) {
    struct Case {
        std::vector<std::string> asked;  // "?" stands for an id without an item
        std::vector<std::string> selected;
        std::string current;
        Log events;
    };
    // In the third row 999 has no item and is skipped, the second "plain" adds nothing, and
    // "plain", the first id that has an item, becomes current. With no item found at all nothing
    // is current and no event fires.
    const Case cases[] = {
        {{"other", "plain"}, {"other", "plain"}, "other", {"OnActivate"}},
        {{"link", "plain"}, {"link", "plain"}, "link", {"OnActivate", "Selection"}},
        {{"?", "plain", "plain", "other"}, {"plain", "other"}, "plain", {"OnActivate"}},
        {{"?"}, {}, "-", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.front() + "...");
        // Each row starts from an empty selection, and the log is cleared after this reset so that
        // it holds only what selectItems fires.
        select({}, "-");
        recorder->log.clear();
        std::vector<std::uint32_t> ids;
        for (const auto& name : c.asked) ids.push_back(name == "?" ? 999u : id(name));
        selection->selectItems(ids);
        EXPECT_EQ(selectedNames(), c.selected);
        EXPECT_EQ(currentName(), c.current);
        EXPECT_EQ(selection->getCurrentItemId(), control->currentItemId);
        EXPECT_EQ(recorder->log, c.events);
        std::vector<std::uint32_t> expectedIds;
        for (const auto& name : c.selected) expectedIds.push_back(id(name));
        EXPECT_EQ(selectedIds(), expectedIds);
    }
}

TEST_F(ItemSelectionTest, ClearingLeavesNoSelectionNoCurrentItemAndFiresNothing) {
    selection->selectItems({id("link"), id("other")});
    // Selecting "link" has fired events of its own; they are dropped here so that the empty log
    // below speaks for the clearing alone.
    recorder->log.clear();
    selection->clearSelection();
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_EQ(selection->getCurrentItemId(), -1);
    EXPECT_TRUE(selectedIds().empty());
    EXPECT_TRUE(recorder->log.empty());
}

}  // namespace
}  // namespace drafel::testing
