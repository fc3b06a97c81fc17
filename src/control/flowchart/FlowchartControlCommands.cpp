// The command dispatcher of the control and the commands it carries out itself.
//
// Every command from bands, menus, shortcuts or the form comes through handleCommand
// in one of three modes: execute it (0), say whether it is the control's now (1), or
// report its state (2). The commands form families, each with one gate; a family
// whose gate is shut is answered as an unknown command, so that the platform offers
// the command to the next handler.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "foundation/FlagScope.h"
#include "interfaces/CommandIds.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "quent/form_control.h"
#include "schemamodel/route_point_interfaces.h"
#include "services/property_palette.h"
#include "win/messages.h"
#include "win/virtual_keys.h"

namespace drafel {

namespace {

// When a family of commands belongs to the control.
enum class Gate {
    always,
    editable,          // the host lets the control edit (mode not 0) or the form edits it
    stateOnly,         // only state queries: the status fields
    documentMetadata,  // document mode with the owner's metadata allowing it
    ownUndoHistory,    // the history is not a child of another manager
};

using ExecuteFn = void (*)(FlowchartControl&, const CommandInvocation&);
using StateFn = void (*)(FlowchartControl&, ICommandUIState&);

struct CommandFamily {
    GUID group;
    std::vector<std::int32_t> numbers;
    Gate gate;
    ExecuteFn execute;
    StateFn state;
    // The operations this family runs belong to a subject not built yet: until they
    // exist the family is answered as an unknown command, never by failing. The
    // subject that builds them clears the flag.
    bool awaiting = false;

    bool matches(const tavo::CompositeID& id) const {
        return id.group == group && std::find(numbers.begin(), numbers.end(), id.number) != numbers.end();
    }
};

// The zoom of the scale commands 540 to 545.
constexpr std::array<std::int32_t, 6> kZoomLevels{50, 75, 100, 125, 150, 200};
constexpr std::int32_t kFirstZoomCommand = 540;

// The insertion tools and the kind of item each places.
struct ToolKind {
    std::int32_t command;
    std::int32_t kind;
};
constexpr std::array<ToolKind, 11> kToolKinds{{{1, 2},
                                               {2, 3},
                                               {3, 5},
                                               {4, 4},
                                               {5, 1},
                                               {6, 0},
                                               {11, 6},
                                               {14, 7},
                                               {15, 8},
                                               {17, 9},
                                               {18, 10}}};

std::int32_t toolKindOf(const tavo::CompositeID& command) {
    for (const ToolKind& tool : kToolKinds)
        if (tool.command == command.number) return tool.kind;
    return -1;
}

void leaveUnchanged(FlowchartControl&, ICommandUIState&) {}

void enableWhenOutputAllowed(FlowchartControl& c, ICommandUIState& state) { state.setEnabled(c.isOutputEnabled()); }

void disableWhenBlocked(FlowchartControl& c, ICommandUIState& state) {
    if (c.isCommandBlocked()) state.setEnabled(false);
}

// The families in the order the dispatcher tests them.
const std::vector<CommandFamily>& commandFamilies() {
    static const std::vector<CommandFamily> families = {
        // Insertion tools.
        {kOwnCommandGroup, {1, 2, 3, 4, 6, 11, 14, 15, 17, 18}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation& command) { c.chooseInsertionTool(toolKindOf(command.command)); },
         [](FlowchartControl& c, ICommandUIState& state) {
             c.updateInsertionToolState(&state, toolKindOf(state.getCommand()));
         }},
        // The line tool: its line exists from the moment the tool is chosen.
        {kOwnCommandGroup, {5}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.startDecorativeLine(0); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateInsertionToolState(&state, 1); }},
        // The check of the route map.
        {kDesignCommandGroup, {1}, Gate::always, [](FlowchartControl& c, const CommandInvocation&) { c.checkRouteMap(); },
         disableWhenBlocked, true},
        {kOwnCommandGroup, {122}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.toggleTabOrderMode(); },
         [](FlowchartControl& c, ICommandUIState& state) {
             if (c.isCommandBlocked())
                 state.setEnabled(false);
             else
                 state.setChecked(c.tabOrderMode);
         }},
        // Commands the only selected item carries out.
        {kOwnCommandGroup, {16, 12, 13, 19, 21}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeItemCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateItemCommandState(&state); }},
        // Arranging.
        {kStandardCommandGroup, {180, 181, 182, 183, 184, 185, 191, 192}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeAlignCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateArrangeCommandState(&state); }, true},
        {kStandardCommandGroup, {186, 187, 188}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeSameSizeCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateArrangeCommandState(&state); }, true},
        {kStandardCommandGroup, {189, 190}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeDistributeCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateArrangeCommandState(&state); }, true},
        {kStandardCommandGroup, {169, 170, 171, 172}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeZOrderCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateArrangeCommandState(&state); }, true},
        // Format.
        {kStandardCommandGroup, {211, 212, 215, 216, 218, 219}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeColorCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFormatCommandState(&state); }, true},
        {kStandardCommandGroup, {214}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeTransparencyCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFormatCommandState(&state); }, true},
        {kStandardCommandGroup, {204, 205, 206}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeFontStyleCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFormatCommandState(&state); }, true},
        {kStandardCommandGroup, {201}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.setSelectionFont(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFormatCommandState(&state); }, true},
        {kStandardCommandGroup, {200}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.setSelectionFontSize(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFormatCommandState(&state); }, true},
        {kStandardCommandGroup, {207, 208, 209}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeTextAlignCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFormatCommandState(&state); }, true},
        {kStandardCommandGroup, {213}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation&) { c.applyCurrentStyle(); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFormatCommandState(&state); }, true},
        // The style palette describes line styles only while the selection holds a line
        // or a route point; no selection chooses the border palette.
        {kStandardCommandGroup, {217}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.applyChosenStyle(command); },
         [](FlowchartControl& c, ICommandUIState& state) {
             if (c.selectionHasLineOrRoutePoint() == 1) c.describeLineStyleItem(&state);
         },
         true},
        // Grouping.
        {kOwnCommandGroup, {120, 121}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeGroupCommand(command.command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateArrangeCommandState(&state); }, true},
        // The previous and next item: the arrow keys' walk.
        {kStandardCommandGroup, {108, 107}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation& command) {
             BOOL handled = TRUE;
             c.handleKeyDown(WM_KEYDOWN, command.command.number == 108 ? VK_UP : VK_DOWN, 0, handled);
         },
         leaveUnchanged},
        // Printing and saving.
        {kStandardCommandGroup, {22}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation&) {
             if (!c.checkPrintersInstalled()) return;
             if (IUIService* ui = getUIService()) ui->printSetup(static_cast<IPrintable*>(&c.printablePart));
         },
         [](FlowchartControl& c, ICommandUIState& state) { c.updatePrintCommandState(&state); }, true},
        {kStandardCommandGroup, {20, 21}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executePrintCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updatePrintCommandState(&state); }, true},
        {kStandardCommandGroup, {23}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.showPageSetupDialog(false); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updatePrintCommandState(&state); }, true},
        {kStandardCommandGroup, {4, 8, 5}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeSaveCommand(command); },
         enableWhenOutputAllowed, true},
        // Select all.
        {kStandardCommandGroup, {44}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.selectAllItems(); },
         [](FlowchartControl& c, ICommandUIState& state) { state.setEnabled(!c.items.empty()); }},
        // Zoom steps.
        {kStandardCommandGroup, {540, 541, 542, 543, 544, 545}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation& command) { c.executeZoomCommand(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateZoomCommandState(&state); }},
        // Going to an event procedure: the entry of the list the state query filled.
        {kOwnCommandGroup, {20}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation& command) {
             const std::int32_t index = command.listIndex;
             if (index < 0 || static_cast<std::size_t>(index) >= c.procedureNames.size()) return;
             c.goToProcedure(c.procedureNames[static_cast<std::size_t>(index)]);
         },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateGoToProcedureState(&state); }, true},
        // Find and replace.
        {kStandardCommandGroup, {60, 67}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation& command) {
             c.showFindReplaceDialog(command.command.number == 60);
         },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFindCommandState(&state); }, true},
        {kStandardCommandGroup, {66, 61, 62, 65}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation& command) { c.repeatFind(command); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateFindCommandState(&state); }, true},
        // Page boundaries and the grid.
        {kStandardCommandGroup, {704}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.togglePageLayout(); },
         [](FlowchartControl& c, ICommandUIState& state) { state.setChecked(c.showPageBreaks); }},
        {kOwnCommandGroup, {119}, Gate::always, [](FlowchartControl& c, const CommandInvocation&) { c.toggleGrid(); },
         [](FlowchartControl& c, ICommandUIState& state) { state.setChecked(c.isGridEnabled()); }},
        // The status fields: position and size of the selection.
        {kStandardCommandGroup, {505, 506}, Gate::stateOnly, nullptr,
         [](FlowchartControl& c, ICommandUIState& state) {
             if (state.getCommand().number == 505)
                 c.updatePositionStatus(&state);
             else
                 c.updateSizeStatus(&state);
         }},
        // Properties, the clipboard and deleting.
        {kStandardCommandGroup, {260}, Gate::always,
         [](FlowchartControl& c, const CommandInvocation&) { c.showPropertiesCommand(); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateClipboardCommandState(&state); }, true},
        {kStandardCommandGroup, {41}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation&) { c.copySelectionToClipboard(); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateClipboardCommandState(&state); }, true},
        {kStandardCommandGroup, {42}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation&) { c.pasteFromClipboard(); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateClipboardCommandState(&state); }, true},
        {kStandardCommandGroup, {40}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation&) {
             c.copySelectionToClipboard();
             c.deleteSelection();
             c.redraw(0);
         },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateClipboardCommandState(&state); }, true},
        {kStandardCommandGroup, {51}, Gate::editable,
         [](FlowchartControl& c, const CommandInvocation&) {
             c.deleteSelection();
             c.redraw(0);
         },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateClipboardCommandState(&state); }, true},
        {kContextCommandGroup, {271}, Gate::documentMetadata,
         [](FlowchartControl& c, const CommandInvocation&) { c.passSelectionToConfiguration(); },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateClipboardCommandState(&state); }, true},
        // Undo and redo.
        {kStandardCommandGroup, {46, 47}, Gate::ownUndoHistory,
         [](FlowchartControl& c, const CommandInvocation& command) {
             if (command.command.number == 46)
                 c.executeUndo();
             else
                 c.executeRedo();
         },
         [](FlowchartControl& c, ICommandUIState& state) { c.updateUndoRedoState(&state); }},
    };
    return families;
}

const CommandFamily* findFamily(const tavo::CompositeID& command) {
    for (const CommandFamily& family : commandFamilies())
        if (family.matches(command)) return &family;
    return nullptr;
}

bool gateOpen(FlowchartControl& c, Gate gate, std::int32_t mode) {
    switch (gate) {
        case Gate::always:
            return true;
        case Gate::editable:
            return c.isCommandEditable();
        case Gate::stateOnly:
            return mode == 2;
        case Gate::documentMetadata:
            return c.documentMode && c.metadataFlags[1];
        case Gate::ownUndoHistory:
            return c.parentManager() == nullptr;
    }
    return false;
}


}  // namespace

// --- the dispatcher -------------------------------------------------------------------------------------

bool FlowchartControl::handleCommand(std::int32_t mode, const CommandInvocation& command, ICommandUIState* state) {
    if (mode < 0 || mode > 2) return false;
    const CommandFamily* family = findFamily(command.command);
    if (!family || family->awaiting || !gateOpen(*this, family->gate, mode)) return false;
    if (mode == 0 && family->execute) {
        endLineTool();
        family->execute(*this, command);
    }
    if (mode == 2 && state && family->state) family->state(*this, *state);
    return true;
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

// --- insertion tools --------------------------------------------------------------------------------------

void FlowchartControl::chooseInsertionTool(std::int32_t kind) {
    insertionMode = true;
    insertionKind = kind;
    notifyHostToolChanged();
}

void FlowchartControl::updateInsertionToolState(ICommandUIState* state, std::int32_t kind) {
    if (!canInsertItems()) {
        state->setEnabled(false);
        return;
    }
    state->setChecked(insertionMode && insertionKind == kind);
    state->setEnabled(true);
}

// The form item that stands for the control hears that the tool changed, so that
// its bands can show it; each missing piece ends the notice quietly.
void FlowchartControl::notifyHostToolChanged() {
    auto controlOwner = tavo::queryInterface<IControlOwner>(getOwner());
    IUnknown* formItem = controlOwner ? controlOwner->getFormItem() : nullptr;
    if (auto notify = tavo::queryInterface<IControlHostNotify>(formItem)) notify->onToolChanged();
}

// --- the route-map check and the tab order ---------------------------------------------------------------

void FlowchartControl::checkRouteMap() {
    // While the flag is set the check reports every error and asks nothing.
    FlagScope checking(checkingSchema);
    if (ownerPart.checkSchema()) reportItemMessage(-1, loadModuleText("IDS_FLOWCHART_ERROR_NOT_FOUND"));
}

void FlowchartControl::toggleTabOrderMode() {
    nextTabIndex = 1;
    tabOrderMode = !tabOrderMode;
    tabOrderDone.clear();
    clearSelection();
    ownerPart.onSelectionChanged(false);
    updateSelectionBounds();
    redraw(0);
}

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

void FlowchartControl::showPropertiesCommand() {
    IPropertyPalette* palette = getPropertyPalette();
    if (!palette) return;
    palette->activate(true);
    ownerPart.onSelectionChanged(true);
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
    state->setEnabled(editedItemId == -1);
    state->setChecked(zoomNumerator == kZoomLevels[static_cast<std::size_t>(step)]);
}

void FlowchartControl::togglePageLayout() {
    showPageBreaks = !showPageBreaks;
    // The next drawing makes the printer device again, with the printer settings of now.
    if (showPageBreaks && printerDevice) {
        if (moduleVirtualGdi) moduleVirtualGdi->deleteDC(printerDevice);
        printerDevice = {};
    }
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
