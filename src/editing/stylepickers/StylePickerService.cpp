/*
 * Connects two commands with the recent style lists and writes the resulting style to the selected
 * items. Each handler asks for the selection's kind afresh, gets a style from the matching list,
 * applies it in one go and then reports the selection as changed. The state updates follow the
 * same kind, and by describing the line picker they also cause its list to be loaded.
 */
#include "editing/stylepickers/StylePickerService.h"

#include "foundation/Module.h"
#include "interfaces/CommandIds.h"
#include "interfaces/DecorationInterfaces.h"
#include "interfaces/IRoutePointItem.h"
#include "items/LineInterfaces.h"

namespace drafel {

namespace {

// These are compared with the number the context returns for the selection. For any other value,
// such as 0, the command handlers do nothing.
constexpr std::int32_t kLinePicker = 1;
constexpr std::int32_t kBorderPicker = 2;

}  // namespace

const std::vector<CommandFamily<StylePickerService>>& StylePickerService::commandFamilies() const {
    // Built once and shared by all instances, which works because the lambdas capture nothing and
    // receive the service as an argument.
    static const std::vector<CommandFamily<StylePickerService>> families = {
        {{kCmdApplyCurrentStyle}, CommandGate::editable,
         [](StylePickerService& s, const CommandInvocation& c) { s.applyCurrentStyle(c); },
         [](StylePickerService& s, ICommandUIState& state) { s.updateApplyStyleState(state); }},
        {{kCmdStylePalette}, CommandGate::editable,
         [](StylePickerService& s, const CommandInvocation& c) { s.applyChosenStyle(c); },
         [](StylePickerService& s, ICommandUIState& state) { s.updateStylePaletteState(state); }},
    };
    return families;
}

std::int32_t StylePickerService::selectionKind() { return context_.selectionHasLineOrRoutePoint(); }

// Only ever switches off, so it has to run after the call that sets the enabled state from the
// selection.
void StylePickerService::disableWhenBlocked(ICommandUIState& state) {
    if (context_.isReadOnly() || context_.isLocked()) state.setEnabled(false);
}

void StylePickerService::applyCurrentStyle(const CommandInvocation&) {
    const std::int32_t kind = selectionKind();
    if (kind == kLinePicker) {
        tavo::TqLine line;
        // Reading the current style does not load the list. That happens when
        // updateApplyStyleState describes the button; until then the line keeps its
        // default-constructed value.
        getCurrentLineStyle(line);
        applyLineStyle(line);
        context_.owner().onSelectionChanged(false);
    } else if (kind == kBorderPicker) {
        tavo::TqBorder border;
        getCurrentBorderStyle(border);
        applyBorderStyle(border);
        context_.owner().onSelectionChanged(false);
    }
}

void StylePickerService::applyChosenStyle(const CommandInvocation& command) {
    const std::int32_t kind = selectionKind();
    if (kind == kLinePicker) {
        tavo::TqLine line;
        // Covers a cancelled dialog as well as an index out of range, and leaves before an undo
        // step is recorded.
        if (!chooseLineStyle(command.listIndex, line)) return;
        applyLineStyle(line);
        context_.owner().onSelectionChanged(false);
    } else if (kind == kBorderPicker) {
        tavo::TqBorder border;
        if (!chooseBorderStyle(command.listIndex, border)) return;
        applyBorderStyle(border);
        context_.owner().onSelectionChanged(false);
    }
}

void StylePickerService::updateApplyStyleState(ICommandUIState& state) {
    const bool applies = selectionKind() == kLinePicker;
    state.setEnabled(applies);
    if (applies) describeLineStyleControl(state);
    disableWhenBlocked(state);
}

void StylePickerService::updateStylePaletteState(ICommandUIState& state) {
    // For a selection of another kind the state is left exactly as it came in.
    if (selectionKind() == kLinePicker) describeLineStyleItem(state);
}

void StylePickerService::applyLineStyle(const tavo::TqLine& line) {
    const auto& selection = context_.selection();
    // Checked before the undo step, which would otherwise be recorded with nothing to undo.
    if (selection.empty()) return;
    context_.recordUndoStep(loadModuleText("IDS_UNDO_CHANGE_LINE_STYLE"));
    for (const auto& item : selection) {
        // Both interfaces are tried on every item, so a mixed selection is handled in one pass and
        // items with neither stay unchanged.
        if (auto points = tavo::queryInterface<ILinePoints>(item.get())) points->setLineStyle(line);
        // A route point's outline is drawn as a line.
        if (auto point = tavo::queryInterface<IRoutePointItem>(item.get())) point->setBorder(line);
    }
    context_.redraw();
    context_.updateCommandState();
}

void StylePickerService::applyBorderStyle(const tavo::TqBorder& border) {
    const auto& selection = context_.selection();
    if (selection.empty()) return;
    // Recorded once ahead of the loop, so that one undo covers all the shapes.
    context_.recordUndoStep(loadModuleText("IDS_UNDO_CHANGE_BORDER_STYLE"));
    for (const auto& item : selection)
        if (auto shape = tavo::queryInterface<IDecorationShape>(item.get())) shape->setBorder(border);
    context_.redraw();
    context_.updateCommandState();
}

}  // namespace drafel
