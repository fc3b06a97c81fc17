// Grouping and ungrouping the selection through the control's command handler: their
// state, one undo step each, and group ids that only grow.
#include <string>
#include <vector>

#include "../../control/flowchart/SnapshotFixture.h"
#include "editing/arrange/ArrangeService.h"
#include "interfaces/CommandIds.h"
#include "services/command_state_script.h"

namespace drafel::testing {
namespace {

using Calls = std::vector<std::string>;

// Runs the group and ungroup commands against a schema of four shapes, the first two free and the
// last two in group 4. stateOf queries a command with code 2 and returns the calls that the
// scripted state recorded, while execute runs it with code 0 and no state object. Group ids come
// from the control's usedGroupIds, which the tests also fill directly to steer the next id. The
// order of a selection matters, because its first id is the current item.
class GroupCommandsTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        shown = newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 0, .groupId = 0},
                           {.rect = {60, 0, 100, 30}, .zOrder = 1, .groupId = 0},
                           {.rect = {120, 0, 160, 30}, .zOrder = 2, .groupId = 4},
                           {.rect = {180, 0, 220, 30}, .zOrder = 3, .groupId = 4}});
        control->owner().setSchema(shown.get());
        // The ids are read only after the schema is set, so that ids[n] is the shape at position n
        // of the list above.
        ids = itemIds();
        state = com::makeObject<platform::ScriptedCommandState>();
        FormState::modeOf(*control) = 1;
    }
    void TearDown() override {
        // This gives back the reference from makeObject; the pointer is still null if SetUp ended
        // early.
        if (state) static_cast<ICommandUIState*>(state)->Release();
        // The selection and the schema go before the base class takes down the control that uses
        // them.
        control->selection.clear();
        shown.reset();
        SnapshotFixture::TearDown();
    }
    Calls stateOf(const tavo::CompositeID& command) {
        // The state object is shared by all queries of a test, so without the reset a second
        // answer would still contain the calls of the first.
        state->reset();
        state->setCommand(command);
        EXPECT_TRUE(control->handleCommand(2, CommandInvocation{command, 0}, state));
        return state->calls();
    }
    bool execute(const tavo::CompositeID& command) {
        return control->handleCommand(0, CommandInvocation{command, 0}, nullptr);
    }
    std::int32_t groupOf(std::int32_t id) { return control->findItemById(id)->getGroupId(); }
    std::string undoName() {
        orsa::BasicString name;
        control->getUndoName(name);
        return orsa::toUtf8(name);
    }

    tavo::InterfacePtr<IGraphicalSchema> shown;
    std::vector<std::int32_t> ids;
    platform::ScriptedCommandState* state = nullptr;
};

TEST_F(GroupCommandsTest, GroupAndUngroupAreOfferedByTheGroupsOfTheSelection) {
    struct Case {
        const char* name;
        std::vector<std::size_t> selected;  // positions in the item list, the first current
        bool group, ungroup;
    };
    // Grouping needs two items and something to change: with {2, 3} the selection already is group
    // 4. Ungrouping needs the whole group with the current item in it, so {0, 2, 3} fails because
    // item 0 is current.
    const std::vector<Case> cases = {
        {"one item", {0}, false, false},
        {"two items of no group", {0, 1}, true, false},
        {"one grouped, one free", {2, 0}, true, false},
        {"the whole group, current in it", {2, 3}, false, true},
        {"the whole group, current outside", {0, 2, 3}, true, false},
        {"part of the group and a free item", {2, 1}, true, false},
    };
    for (const Case& test : cases) {
        std::vector<std::int32_t> chosen;
        for (std::size_t at : test.selected) chosen.push_back(ids[at]);
        selectIds(chosen);
        EXPECT_EQ(stateOf(kCmdGroupItems), Calls{test.group ? "enabled 1" : "enabled 0"}) << test.name;
        EXPECT_EQ(stateOf(kCmdUngroupItems), Calls{test.ungroup ? "enabled 1" : "enabled 0"}) << test.name;
    }
}

TEST_F(GroupCommandsTest, AReadOnlyOrLockedControlOffersNeither) {
    selectIds({ids[2], ids[3]});
    control->readOnly = true;
    // The selection would allow ungrouping, so its own "enabled 1" is recorded first and the block
    // then overrides it with "enabled 0". The order of the two calls is part of the expectation.
    EXPECT_EQ(stateOf(kCmdUngroupItems), (Calls{"enabled 1", "enabled 0"}));
    // Read-only is lifted again so that the lock alone causes the second refusal.
    control->readOnly = false;
    FormState::lockedOf(*control) = true;
    selectIds({ids[0], ids[1]});
    EXPECT_EQ(stateOf(kCmdGroupItems), (Calls{"enabled 1", "enabled 0"}));
}

TEST_F(GroupCommandsTest, GroupingGivesANewIdAboveEveryOneGivenAndUngroupingKeepsItGiven) {
    // No item carries 7. The new id therefore has to come from the set of given ids, 7 + 1 = 8,
    // and not from the highest group in the schema, which is 4.
    control->usedGroupIds.insert(7);
    selectIds({ids[0], ids[2]});
    ASSERT_TRUE(execute(kCmdGroupItems));
    EXPECT_EQ(groupOf(ids[0]), 8);
    EXPECT_EQ(groupOf(ids[2]), 8);
    EXPECT_EQ(groupOf(ids[3]), 4) << "the member left behind keeps its group";
    EXPECT_EQ(control->undoCount(), 1u);
    EXPECT_EQ(undoName(), "IDS_UNDO_GROUP");

    // The selection mixes groups 8 and 4, and the ungroup clears both in one undo step.
    selectIds({ids[0], ids[2], ids[3]});
    ASSERT_TRUE(execute(kCmdUngroupItems));
    for (std::size_t at : {0u, 2u, 3u}) EXPECT_EQ(groupOf(ids[at]), 0) << at;
    EXPECT_EQ(control->undoCount(), 2u);
    EXPECT_EQ(undoName(), "IDS_UNDO_GROUP");
    // The emptied group's id stays in the set, which is why the next grouping gets 9.
    EXPECT_TRUE(control->usedGroupIds.contains(8));

    selectIds({ids[0], ids[1]});
    ASSERT_TRUE(execute(kCmdGroupItems));
    EXPECT_EQ(groupOf(ids[0]), 9) << "an id once given is not given again";

    // The first undo takes back the grouping to 9, the second the ungroup; the first grouping
    // stays in force.
    control->executeUndo();
    control->executeUndo();
    EXPECT_EQ(groupOf(ids[0]), 8) << "undoing the ungroup gives the groups back";
    EXPECT_EQ(groupOf(ids[3]), 4);
}

TEST_F(GroupCommandsTest, TheFirstGroupIsOneAndStoredIdsBeyondTheSignedRangeDoNotCount) {
    ArrangeService* service = control->editingServices.find<ArrangeService>();
    ASSERT_NE(service, nullptr);
    control->usedGroupIds.clear();
    EXPECT_EQ(control->nextGroupId(), 1);
    // As a signed 32-bit number this id is negative, so it is passed over and the count still
    // starts at 1. Smaller ids beside it do count: 3 leads to 4.
    control->usedGroupIds.insert(0x80000000u);
    EXPECT_EQ(control->nextGroupId(), 1);
    control->usedGroupIds.insert(3);
    EXPECT_EQ(control->nextGroupId(), 4);
}

}  // namespace
}  // namespace drafel::testing
