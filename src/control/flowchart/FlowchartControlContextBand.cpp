// The control's context menu: a command band the platform shows on a right click. Its
// entries follow the selection and the read-only state, which is asked afresh at each
// step.
#include "control/flowchart/FlowchartControl.h"
#include "foundation/ClipboardFormat.h"
#include "foundation/ComUtilities.h"
#include "interfaces/CommandIds.h"
#include "win/clipboard.h"

namespace drafel {

namespace {

// The band id under which the context menu is filled.
constexpr tavo::CompositeID kContextBand = kStandardBand103;

// The enabled flag sits in flags[0]; a caller that passes only the command gets an enabled entry,
// which is also how separators are made.
CommandState entry(const tavo::CompositeID& command, bool enabled = true) {
    CommandState state(command);
    state.flags[0] = enabled;
    return state;
}

}  // namespace

// Appends in menu order, so moving a push moves the entry. Editing commands are left out entirely
// when the owner is read-only, while a command that merely lacks a fitting selection or clipboard
// content stays in the menu, disabled.
void FlowchartControl::collectContextCommands(std::vector<CommandState>& entries) {
    const std::int32_t nonConnection = countSelectedNonConnectionItems();
    if (!ownerPart.isReadOnly()) entries.push_back(entry(kStdCommand40, nonConnection != 0));
    entries.push_back(entry(kStdCommand41, nonConnection != 0));
    if (!ownerPart.isReadOnly()) {
        entries.push_back(entry(kStdCommand42, IsClipboardFormatAvailable(flowchartClipboardFormat()) != FALSE));
        entries.push_back(entry(kStdCommand51, countSelectedBranchExits() + countSelectedShapes() != 0));
    }
    if (selection.size() == 1) selection.front()->getCommandStates(entries);
    if (!ownerPart.isReadOnly()) {
        entries.push_back(entry(kSeparator));
        if (selection.size() >= 2) {
            // Grouping is offered unless all selected items already share one non-zero group id:
            // ids 5 and 5 give no entry, while 5 and 0, 5 and 7, or 0 and 0 do, since 0 counts as
            // ungrouped.
            const std::int32_t first = selection.front()->getGroupId();
            bool shareOneGroup = true;
            for (const auto& item : selection)
                if (item->getGroupId() != first) shareOneGroup = false;
            const bool group = !shareOneGroup || first == 0;
            // Ungrouping is judged from the current item, not from the first selected one as
            // grouping is.
            const bool ungroup = isWholeGroupSelected(findItemById(currentItemId).get());
            if (group) entries.push_back(entry(kCmdGroupItems));
            if (ungroup) entries.push_back(entry(kCmdUngroupItems));
            if (group || ungroup) entries.push_back(entry(kSeparator));
        }
    }
    if (!selection.empty()) {
        // Emptied on each pass with a selection, so names from an earlier menu do not linger.
        procedureNames.clear();
        entries.push_back(entry(kCmdGotoProcedure));
        entries.push_back(entry(kSeparator));
        if (!ownerPart.isReadOnly()) {
            // The same two conditions as the dispatcher's documentMetadata gate.
            if (documentMode && metadataFlags[1]) {
                entries.push_back(entry(kContextCommand271));
                entries.push_back(entry(kSeparator));
            }
            entries.push_back(entry(kCmdBringToFront));
            entries.push_back(entry(kCmdSendToBack));
            entries.push_back(entry(kSeparator));
        }
    }
    entries.push_back(entry(kCmdProperties));
}

// The result is cleared before anything can fail, so the caller gets null when no band could be
// created; otherwise detach hands it the reference.
void FlowchartControl::getContextCommandBand(IUnknown** band, std::int32_t) {
    if (!band) return;
    *band = nullptr;
    std::vector<CommandState> entries;
    collectContextCommands(entries);
    tavo::InterfacePtr<ICommandBand> made;
    createCommandBand(made, tavo::current_process());
    if (!made) return;
    made->addEntries(kContextBand, entries.data(), static_cast<int>(entries.size()), 1, 0);
    *band = made.detach();
}

}  // namespace drafel
