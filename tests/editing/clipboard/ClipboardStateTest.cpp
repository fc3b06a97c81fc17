// The state of cut, copy and paste: copy follows the output setting alone, cut also
// needs a shape or a free line, paste follows the private clipboard format; a
// read-only, locked or tab-order control leaves only copy enabled.
#include <functional>
#include <string>
#include <vector>

#include "../../control/flowchart/SnapshotFixture.h"
#include "foundation/ClipboardFormat.h"
#include "interfaces/CommandIds.h"
#include "services/command_state_script.h"
#include "win/clipboard.h"

namespace drafel::testing {
namespace {

using Calls = std::vector<std::string>;

// Asks the control for the state of copy, cut and paste while the tests vary its output setting,
// the selection and the formats on a simulated clipboard. stateOf sends a query with code 2 and
// returns the recorded calls, so a test sees the final answer and also whether a block was applied
// on top of it. The clipboard's formats live outside the fixture and must be cleared around each
// test.
class ClipboardStateTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        SnapshotFixture::SetUp();
        shown = newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 0}});
        control->owner().setSchema(shown.get());
        state = com::makeObject<platform::ScriptedCommandState>();
        FormState::modeOf(*control) = 1;
        // A format left by an earlier test would enable paste here.
        win::clearClipboardFormats();
    }
    void TearDown() override {
        win::clearClipboardFormats();
        if (state) static_cast<ICommandUIState*>(state)->Release();
        control->selection.clear();
        shown.reset();
        SnapshotFixture::TearDown();
    }
    Calls stateOf(const tavo::CompositeID& command) {
        // The one recorder serves every query; without the reset, calls would pile up from command
        // to command.
        state->reset();
        state->setCommand(command);
        EXPECT_TRUE(control->handleCommand(2, CommandInvocation{command, 0}, state));
        return state->calls();
    }

    tavo::InterfacePtr<IGraphicalSchema> shown;
    platform::ScriptedCommandState* state = nullptr;
};

TEST_F(ClipboardStateTest, ThePrivateFormatIsRegisteredAtLoadUnderItsName) {
    // Windows gives registered formats numbers from 0xC000 to 0xFFFF. Registering a name again
    // returns the same number, so the second check proves the name.
    EXPECT_GE(flowchartClipboardFormat(), 0xC000);
    EXPECT_EQ(flowchartClipboardFormat(), RegisterClipboardFormatW(u"Orvel:LUMEQ Flowchart"));
}

TEST_F(ClipboardStateTest, CopyFollowsOutputCutAlsoTheSelectionPasteTheClipboard) {
    struct Case {
        const char* name;
        std::int32_t useOutput;
        bool selected, offered;
        Calls copy, cut, paste;
    };
    // The third row shows that a selection does not help cut once output is off, the fourth that
    // paste ignores output altogether.
    const std::vector<Case> cases = {
        {"output, nothing selected", 1, false, false, {"enabled 1"}, {"enabled 0"}, {"enabled 0"}},
        {"output, a shape selected", 1, true, true, {"enabled 1"}, {"enabled 1"}, {"enabled 1"}},
        {"output off, a shape selected", 2, true, false, {"enabled 0"}, {"enabled 0"}, {"enabled 0"}},
        {"output off, format offered", 2, false, true, {"enabled 0"}, {"enabled 0"}, {"enabled 1"}},
    };
    for (const Case& test : cases) {
        control->useOutput = test.useOutput;
        selectIds(test.selected ? itemIds() : std::vector<std::int32_t>{});
        // Rows that offer nothing must not see the format of the row before.
        win::clearClipboardFormats();
        if (test.offered) win::offerClipboardFormat(flowchartClipboardFormat());
        // Command 41 is copy, 40 is cut and 42 is paste, as the columns they are compared with
        // show.
        EXPECT_EQ(stateOf(kStdCommand41), test.copy) << test.name;
        EXPECT_EQ(stateOf(kStdCommand40), test.cut) << test.name;
        EXPECT_EQ(stateOf(kStdCommand42), test.paste) << test.name;
    }
}

TEST_F(ClipboardStateTest, AnotherFormatOnTheClipboardDoesNotEnablePaste) {
    win::offerClipboardFormat(CF_UNICODETEXT);
    EXPECT_EQ(stateOf(kStdCommand42), Calls{"enabled 0"});
}

TEST_F(ClipboardStateTest, ReadOnlyLockedOrTabOrderLeaveOnlyCopyEnabled) {
    // All three commands are enabled to begin with, so a later "enabled 0" can only come from the
    // block.
    control->useOutput = 1;
    selectIds(itemIds());
    win::offerClipboardFormat(flowchartClipboardFormat());
    // Each entry switches one block on and off again, so the blocks are tested singly. Tab order
    // is a mode that is entered and left, not a flag.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> blocks = {
        {"read-only", [&](bool on) { control->readOnly = on; }},
        {"locked", [&](bool on) { FormState::lockedOf(*control) = on; }},
        {"tab order", [&](bool on) { on ? control->tabOrder.enter() : control->tabOrder.leave(); }},
    };
    for (const auto& [name, set] : blocks) {
        set(true);
        // Copy records a single call because the block is not applied to it; cut and paste record
        // their own answer and then the override.
        EXPECT_EQ(stateOf(kStdCommand41), Calls{"enabled 1"}) << name;
        EXPECT_EQ(stateOf(kStdCommand40), (Calls{"enabled 1", "enabled 0"})) << name;
        EXPECT_EQ(stateOf(kStdCommand42), (Calls{"enabled 1", "enabled 0"})) << name;
        set(false);
    }
}

}  // namespace
}  // namespace drafel::testing
