// The context menu the control hands the platform, and the state of delete,
// properties and command 271: they follow the selection, the read-only state and the
// owner's metadata.
#include <string>
#include <vector>

#include "SnapshotFixture.h"
#include "foundation/ClipboardFormat.h"
#include "interfaces/CommandIds.h"
#include "services/command_band.h"
#include "services/command_state_script.h"
#include "win/clipboard.h"

namespace drafel::testing {
namespace {

using Entries = std::vector<std::string>;
using Calls = std::vector<std::string>;

// Turns a command id into a short label, so that whole menus compare as lists of strings and a
// failure prints readably. An id outside the table becomes "#" plus its number, so an unexpected
// entry still shows up as a mismatch.
std::string nameOf(const tavo::CompositeID& id) {
    if (id == kSeparator) return "-";
    if (id == kStdCommand40) return "cut";
    if (id == kStdCommand41) return "copy";
    if (id == kStdCommand42) return "paste";
    if (id == kStdCommand51) return "delete";
    if (id == kCmdGroupItems) return "group";
    if (id == kCmdUngroupItems) return "ungroup";
    if (id == kCmdGotoProcedure) return "procedure";
    if (id == kContextCommand271) return "271";
    if (id == kCmdBringToFront) return "front";
    if (id == kCmdSendToBack) return "back";
    if (id == kCmdProperties) return "properties";
    std::string name = "#";
    name += std::to_string(id.number);
    return name;
}

class ContextBandTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        // Three shapes in a row with gaps of 20. The first has group id 0 and the other two share
        // group 3, which gives the tests both a mixed selection and a whole group.
        shown = newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 0, .groupId = 0},
                           {.rect = {60, 0, 100, 30}, .zOrder = 1, .groupId = 3},
                           {.rect = {120, 0, 160, 30}, .zOrder = 2, .groupId = 3}});
        control->owner().setSchema(shown.get());
        ids = itemIds();
        // Offered formats outlive a single test, so they are cleared here and again in TearDown;
        // otherwise paste could start out enabled.
        win::clearClipboardFormats();
        state = com::makeObject<platform::ScriptedCommandState>();
        FormState::modeOf(*control) = 1;
    }
    void TearDown() override {
        win::clearClipboardFormats();
        // The fixture holds this object by raw pointer, so its reference is given back by hand.
        static_cast<ICommandUIState*>(state)->Release();
        control->selection.clear();
        shown.reset();
        SnapshotFixture::TearDown();
    }
    // The menu's entries, a disabled one with a trailing "!".
    Entries menu() {
        tavo::InterfacePtr<IUnknown> object;
        control->getContextCommandBand(object.put(), 0);
        const auto band = tavo::queryInterface<ICommandBand>(object.get());
        // A plain pointer to the object behind the band, which has to stay held while the entries
        // are read. A missing band or group gives an empty list, which fails the comparison
        // instead of crashing.
        const platform::CommandBand* made = platform::CommandBand::from(band.get());
        Entries entries;
        if (!made) return entries;
        const platform::BandGroup* group = made->findGroup(kStandardBand103);
        if (!group) return entries;
        for (const auto& entry : group->entries)
            entries.push_back(nameOf(entry.state.id) + (entry.state.flags[0] ? "" : "!"));
        return entries;
    }
    // Asks the control for one command's state and returns the calls it made on the state object,
    // in order. The reset comes first so that calls from an earlier query don't leak into the
    // result.
    Calls stateOf(const tavo::CompositeID& command) {
        state->reset();
        state->setCommand(command);
        EXPECT_TRUE(control->handleCommand(2, CommandInvocation{command, 0}, state));
        return state->calls();
    }

    tavo::InterfacePtr<IGraphicalSchema> shown;
    std::vector<std::int32_t> ids;
    platform::ScriptedCommandState* state = nullptr;
};

TEST_F(ContextBandTest, TheMenuFollowsTheSelectionAndTheReadOnlyState) {
    EXPECT_EQ(menu(), (Entries{"cut!", "copy!", "paste!", "delete!", "-", "properties"})) << "nothing selected";
    // The offer stays in place for the rest of the test, so paste remains enabled in the later
    // editable menus.
    win::offerClipboardFormat(flowchartClipboardFormat());
    selectIds({ids[0], ids[1]});
    EXPECT_EQ(menu(), (Entries{"cut", "copy", "paste", "delete", "-", "group", "-", "procedure", "-", "front",
                               "back", "-", "properties"}))
        << "two items of different groups";
    // Both items carry group id 3, so "ungroup" takes the place of "group".
    selectIds({ids[1], ids[2]});
    EXPECT_EQ(menu(), (Entries{"cut", "copy", "paste", "delete", "-", "ungroup", "-", "procedure", "-", "front",
                               "back", "-", "properties"}))
        << "one whole group, its member current";
    control->documentMode = true;
    control->metadataFlags[1] = true;
    selectIds({ids[0]});
    EXPECT_EQ(menu(), (Entries{"cut", "copy", "paste", "delete", "-", "procedure", "-", "271", "-", "front", "back",
                               "-", "properties"}));
    // Document mode and the metadata flag are still set, yet 271 disappears: read-only removes the
    // editing entries altogether instead of showing them with "!".
    control->readOnly = true;
    EXPECT_EQ(menu(), (Entries{"copy", "procedure", "-", "properties"})) << "read-only";
}

TEST_F(ContextBandTest, DeleteCountsShapesInTheMenuAndFreeLinesTooInTheToolbar) {
    tavo::InterfacePtr<IItemModel> line = createSchemaElement(*shown, 1);
    tavo::queryInterface<ILineModel>(line.get())->setDecorative(true);
    line->setZOrder(3);
    // The line was added after SetUp handed the schema over, so the schema is set again before the
    // line is selected.
    control->owner().setSchema(shown.get());
    selectIds({line->getId()});
    EXPECT_EQ(stateOf(kStdCommand51), Calls{"enabled 1"});
    const Entries entries = menu();
    // Only the disabled delete entry is checked; the rest of this menu is left open.
    EXPECT_NE(std::find(entries.begin(), entries.end(), "delete!"), entries.end());
}

TEST_F(ContextBandTest, ReadOnlyLockedOrTabOrderLeaveOnlyPropertiesOfTheControlsOwnEnabled) {
    control->documentMode = true;
    control->metadataFlags[1] = true;
    selectIds({ids[0]});
    EXPECT_EQ(stateOf(kStdCommand51), Calls{"enabled 1"});
    EXPECT_EQ(stateOf(kContextCommand271), Calls{"enabled 1"});
    EXPECT_EQ(stateOf(kCmdProperties), Calls{"enabled 1"});
    // Each block is switched on alone and off again before the next, so a failure points to one
    // cause, named in the message.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> blocks = {
        {"read-only", [&](bool on) { control->readOnly = on; }},
        {"locked", [&](bool on) { FormState::lockedOf(*control) = on; }},
        {"tab order", [&](bool on) { on ? control->tabOrder.enter() : control->tabOrder.leave(); }},
    };
    for (const auto& [name, set] : blocks) {
        set(true);
        // The control first enables the command and then withdraws it. The whole sequence is
        // compared, so a handler that made only the final call would fail here.
        EXPECT_EQ(stateOf(kStdCommand51), (Calls{"enabled 1", "enabled 0"})) << name;
        EXPECT_EQ(stateOf(kContextCommand271), (Calls{"enabled 1", "enabled 0"})) << name;
        EXPECT_EQ(stateOf(kCmdProperties), Calls{"enabled 1"}) << name;
        set(false);
    }
    // The blocks are all off again and document mode is still on, so the cleared flag alone
    // accounts for the refusal.
    control->metadataFlags[1] = false;
    EXPECT_FALSE(control->handleCommand(1, CommandInvocation{kContextCommand271, 0}, nullptr))
        << "271 is answered only while the owner's metadata allows it";
}

}  // namespace
}  // namespace drafel::testing
