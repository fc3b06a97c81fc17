// The command dispatcher of the control and the commands it carries out itself.
//
// Every command from bands, menus, shortcuts or the form comes through handleCommand
// in one of three modes: execute it (0), say whether it is the control's now (1), or
// report its state (2). The commands form families, each with one gate; a family
// whose gate is shut is answered as an unknown command, so that the platform offers
// the command to the next handler. The control's own families are tested first, then
// those of its editing services; a command that no family holds is not the control's.
#include <array>
#include <optional>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/insertion/ShapeTools.h"
#include "interfaces/CommandIds.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "schemamodel/route_point_interfaces.h"
#include "win/messages.h"
#include "win/virtual_keys.h"

namespace drafel {

namespace {

// The zoom of the scale commands, from the first of them on.
constexpr std::array<std::int32_t, 6> kZoomLevels{50, 75, 100, 125, 150, 200};
constexpr std::int32_t kFirstZoomCommand = kCmdScale540.number;

void leaveUnchanged(FlowchartControl&, ICommandUIState&) {}

using ControlFamily = CommandFamily<FlowchartControl>;

// The control's own families in the order the dispatcher tests them; the editing
// services' families come after them.
const std::vector<ControlFamily>& commandFamilies() {
    static const std::vector<ControlFamily> families = {
        // The shape tools: the decoration's and one per route-point kind.
        {shapeToolCommands(), CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation& command) {
             c.insertion.chooseTool(shapeToolKind(command.command));
         },
         [](FlowchartControl& c, ICommandUIState& state) {
             c.insertion.updateToolState(state, shapeToolKind(state.getCommand()));
         }},
        // The line tool: its line exists from the moment the tool is chosen.
        {{kCmdDecorativeLine}, CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.insertion.startDecorativeLine(); },
         [](FlowchartControl& c, ICommandUIState& state) { c.insertion.updateToolState(state, kLineKind); }},
        {{kCmdEditTabOrder}, CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.tabOrder.toggle(); },
         [](FlowchartControl& c, ICommandUIState& state) {
             if (c.isCommandBlocked())
                 state.setEnabled(false);
             else
                 state.setChecked(c.tabOrder.isOn());
         }},
        // Commands the only selected item carries out.
        {{kCmdAddOutgoingConnector, kCmdAddTransition, kCmdRemoveTransition, kCmdShowSchemeForSubProcess,
          kCmdRerouteLine},
         CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeItemCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateItemCommandState(&state); }},
        // The previous and next item: the arrow keys' walk.
        {{kStdCommand108, kStdCommand107}, CommandGate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) {
             BOOL handled = TRUE;
             c.handleKeyDown(WM_KEYDOWN, command.command == kStdCommand108 ? VK_UP : VK_DOWN, 0, handled);
         },
         leaveUnchanged},
        // Select all.
        {{kStdCommand44}, CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.selectAllItems(); },
         [](FlowchartControl& c, ICommandUIState& state) { state.setEnabled(!c.items.empty()); }},
        // Zoom steps.
        {{kCmdScale540, kCmdScale541, kCmdScale542, kCmdScale543, kCmdScale544, kCmdScale545}, CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeZoomCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateZoomCommandState(&state); }},
        // Page boundaries and the grid.
        {{kStdCommand704}, CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.togglePageLayout(); },
         [](FlowchartControl& c, ICommandUIState& state) { state.setChecked(c.showPageBreaks); }},
        {{kCmdGridEnabled}, CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.toggleGrid(); },
         [](FlowchartControl& c, ICommandUIState& state) { state.setChecked(c.isGridEnabled()); }},
        // The status fields: position and size of the selection.
        {{kCmdStatusPosition, kCmdStatusSize}, CommandGate::stateOnly, nullptr,
         [](FlowchartControl& c, ICommandUIState& state) {
             if (state.getCommand() == kCmdStatusPosition)
                 c.updatePositionStatus(&state);
             else
                 c.updateSizeStatus(&state);
         }},
        // The route-map check.
        {{kDesignCommand1}, CommandGate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.routeMapCheck.checkRouteMap(); },
         [](FlowchartControl& c, ICommandUIState& state) { c.routeMapCheck.updateCommandState(state); }},
        // Undo and redo.
        {{kCmdUndo, kCmdRedo}, CommandGate::ownUndoHistory,
         [](FlowchartControl& c, const CommandInvocation& command) {
             if (command.command == kCmdUndo)
                 c.executeUndo();
             else
                 c.executeRedo();
         },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateUndoRedoState(&state); }},
    };
    return families;
}

bool gateOpen(FlowchartControl& c, CommandGate gate, std::int32_t mode) {
    switch (gate) {
        case CommandGate::always:
            return true;
        case CommandGate::editable:
            return c.isCommandEditable();
        case CommandGate::stateOnly:
            return mode == 2;
        case CommandGate::documentMetadata:
            return c.documentMode && c.metadataFlags[1];
        case CommandGate::ownUndoHistory:
            return c.parentManager() == nullptr;
    }
    return false;
}

}  // namespace

// --- the dispatcher -------------------------------------------------------------------------------------

bool FlowchartControl::handleCommand(std::int32_t mode, const CommandInvocation& command, ICommandUIState* state) {
    if (mode < 0 || mode > 2) return false;
    if (const ControlFamily* family = findCommandFamily(commandFamilies(), command.command)) {
        if (!gateOpen(*this, family->gate, mode)) return false;
        if (mode == 0 && family->execute) {
            insertion.endLineTool();
            family->execute(*this, command);
        }
        if (mode == 2 && state && family->state) family->state(*this, *state);
        return true;
    }
    for (const auto& contributor : editingServices.contributors()) {
        const std::optional<CommandGate> gate = contributor->gateOf(command.command);
        if (!gate) continue;
        if (!gateOpen(*this, *gate, mode)) return false;
        if (mode == 0) {
            insertion.endLineTool();
            contributor->execute(command);
        }
        if (mode == 2 && state) contributor->updateState(*state);
        return true;
    }
    return false;
}

bool CommandHandlerPart::executeCommand(const CommandInvocation& command) {
    return control().handleCommand(0, command, nullptr);
}

bool CommandHandlerPart::updateCommandState(ICommandUIState* state) {
    if (!state) return false;
    return control().handleCommand(2, CommandInvocation{state->getCommand(), state->getListIndex()}, state);
}

bool CommandHandlerPart::canHandleCommand(const tavo::CompositeID& command) {
    return control().handleCommand(1, CommandInvocation{command, 0}, nullptr);
}

// --- gates -----------------------------------------------------------------------------------------------

bool FlowchartControl::isCommandEditable() { return getMode() != 0 || getEditState() == 1; }

bool FlowchartControl::isCommandBlocked() { return !getCurrentSchema() || ownerPart.isReadOnly() || isLocked(); }

// --- selection commands -------------------------------------------------------------------------------

void FlowchartControl::selectAllItems() {
    clearSelection();
    // The list may change under addToSelection's notices: walk a copy.
    const std::vector<tavo::InterfacePtr<ISchemaItem>> all = items;
    for (const auto& item : all) addToSelection(item.get());
    redraw(0);
    refreshFormatState();
    ownerPart.onSelectionChanged(false);
}

void FlowchartControl::executeItemCommand(const CommandInvocation& command) {
    if (selection.size() != 1) return;
    selection.front()->executeCommand(command.command);
}

void FlowchartControl::updateItemCommandState(ICommandUIState* state) {
    if (selection.size() != 1) {
        state->setEnabled(false);
        return;
    }
    if (state->getCommand() != kCmdShowSchemeForSubProcess) {
        state->setEnabled(true);
        return;
    }
    tavo::InterfacePtr<IUnknown> model;
    selection.front()->getModel(model);
    auto subprocess = tavo::queryInterface<ISubprocessPointModel>(model.get());
    GUID process{};
    if (subprocess) subprocess->getBusinessProcess(process);
    state->setEnabled(subprocess && process != GUID{});
}

// --- view commands --------------------------------------------------------------------------------------

void FlowchartControl::executeZoomCommand(const CommandInvocation& command) {
    const std::int32_t step = command.command.number - kFirstZoomCommand;
    if (step < 0 || step >= static_cast<std::int32_t>(kZoomLevels.size())) return;
    zoomNumerator = kZoomLevels[static_cast<std::size_t>(step)];
    updateScrollBars();
    redraw(0);
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
}

void FlowchartControl::updateZoomCommandState(ICommandUIState* state) {
    const std::int32_t step = state->getCommand().number - kFirstZoomCommand;
    if (step < 0 || step >= static_cast<std::int32_t>(kZoomLevels.size())) return;
    state->setEnabled(!titleEditing.isEditing());
    state->setChecked(zoomNumerator == kZoomLevels[static_cast<std::size_t>(step)]);
}

void FlowchartControl::togglePageLayout() {
    showPageBreaks = !showPageBreaks;
    // The next drawing makes the printer device again, with the printer settings of now.
    if (PrinterSetup* printer = printerSetup(); showPageBreaks && printer) printer->releasePrinterDevice();
    redraw(0);
}

void FlowchartControl::toggleGrid() {
    if (documentMode) ownerPart.pushUndoSnapshot(loadModuleText("IDS_UNDO_ENABLE_GRID"));
    setGridEnabled(!isGridEnabled());
    redraw(0);
    propertyEvents.fireChanged();
    updateCommandState();
}

}  // namespace drafel
