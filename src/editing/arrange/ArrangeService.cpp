/*
 * Connects the arrange and group commands to the code that runs them and decides when each is
 * enabled. The command table pairs each family of ids with an execute function and one shared
 * state function. Grouping is done here by writing group ids to the selected items, where 0 means
 * no group; the other families go on to the align, same size and distribute methods. All of them
 * work on the selection and current item held by the edit context.
 */
#include "editing/arrange/ArrangeService.h"

#include "foundation/Module.h"
#include "interfaces/CommandIds.h"

#include "editing/arrange/ArrangeCommandIds.h"

namespace drafel {

const std::vector<CommandFamily<ArrangeService>>& ArrangeService::commandFamilies() const {
    // Built on the first call and shared by all services. The functions capture nothing and
    // receive the service as an argument, so one table serves every instance.
    static const std::vector<CommandFamily<ArrangeService>> families = {
        {{kCmdAlignLeft, kCmdAlignRight, kCmdAlignTop, kCmdAlignBottom, kCmdAlignCentreHorizontal,
          kCmdAlignCentreVertical, kCmdCentreInSchemaHorizontal, kCmdCentreInSchemaVertical},
         CommandGate::editable, [](ArrangeService& s, const CommandInvocation& c) { s.executeAlignCommand(c); },
         [](ArrangeService& s, ICommandUIState& state) { s.updateArrangeCommandState(state); }},
        {{kCmdSameWidth, kCmdSameHeight, kCmdSameSize}, CommandGate::editable,
         [](ArrangeService& s, const CommandInvocation& c) { s.executeSameSizeCommand(c); },
         [](ArrangeService& s, ICommandUIState& state) { s.updateArrangeCommandState(state); }},
        {{kCmdDistributeHorizontal, kCmdDistributeVertical}, CommandGate::editable,
         [](ArrangeService& s, const CommandInvocation& c) { s.executeDistributeCommand(c); },
         [](ArrangeService& s, ICommandUIState& state) { s.updateArrangeCommandState(state); }},
        {{kCmdGroupItems, kCmdUngroupItems}, CommandGate::editable,
         [](ArrangeService& s, const CommandInvocation& command) { s.executeGroupCommand(command.command); },
         [](ArrangeService& s, ICommandUIState& state) { s.updateArrangeCommandState(state); }},
    };
    return families;
}

// --- groups ---------------------------------------------------------------------------------------------

void ArrangeService::executeGroupCommand(const tavo::CompositeID& command) {
    // Recorded before any group id is written, the same order the arrange commands keep.
    context_.recordUndoStep(loadModuleText("IDS_UNDO_GROUP"));
    if (command == kCmdGroupItems) {
        // One id is fetched before the loop so that all items share it. Items that were in other
        // groups leave them, as the id is overwritten.
        const std::int32_t group = context_.nextGroupId();
        for (const auto& item : context_.selection()) item->setGroupId(group);
        context_.addGroupId(group);
    } else if (command == kCmdUngroupItems) {
        // The id stays given: a later group gets a larger one.
        for (const auto& item : context_.selection()) item->setGroupId(0);
    }
    // No rectangle has changed, so the full refresh of the arrange commands is not needed.
    context_.updateCommandState();
}

bool ArrangeService::canGroupSelection() {
    const auto& selected = context_.selection();
    // Lines count here, unlike in the arrange commands.
    if (selected.size() < 2) return false;
    const std::int32_t first = selected.front()->getGroupId();
    // Groups 5, 5 and 0 differ, so grouping is offered. If all are equal, it is offered only for
    // 0: items all in group 5 are already together.
    for (const auto& item : selected)
        if (item->getGroupId() != first) return true;
    return first == 0;
}

bool ArrangeService::canUngroupSelection() {
    if (context_.selection().size() < 2) return false;
    // Only the current item's group is tested, while ungrouping clears the id of every selected
    // item.
    const tavo::InterfacePtr<ISchemaItem> current = context_.currentItem();
    return context_.isWholeGroupSelected(current.get());
}

// --- state ------------------------------------------------------------------------------------------------

void ArrangeService::updateArrangeCommandState(ICommandUIState& state) {
    const tavo::CompositeID command = state.getCommand();
    // Counts shapes without lines, so two shapes and a line do not enable distribute.
    const auto shapes = static_cast<std::int32_t>(selectedShapes().size());
    if (isAlignCommand(command) || isSameSizeCommand(command))
        state.setEnabled(shapes >= 2 && isCurrentItemShape(context_));
    else if (command == kCmdDistributeHorizontal || command == kCmdDistributeVertical)
        state.setEnabled(shapes > 2);
    else if (command == kCmdCentreInSchemaHorizontal || command == kCmdCentreInSchemaVertical)
        state.setEnabled(false);
    else if (command == kCmdGroupItems)
        state.setEnabled(canGroupSelection());
    else if (command == kCmdUngroupItems)
        state.setEnabled(canUngroupSelection());
    // Has to come last, so that it overrides whatever the branches above enabled.
    if (context_.isReadOnly() || context_.isLocked()) state.setEnabled(false);
}

}  // namespace drafel
