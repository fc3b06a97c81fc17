/*
 * Answers title editing's questions from the control's own selection and zoom, and passes title
 * changes on to its undo snapshots, owner and command state.
 */
#include "control/flowchart/titleedit/ControlTitleEditHost.h"

#include "control/flowchart/FlowchartControl.h"
#include "foundation/ServiceGetters.h"
#include "win/muldiv.h"

namespace drafel {

ControlBase& ControlTitleEditHost::window() { return control_; }

ISchemaItem* ControlTitleEditHost::soleSelectedItem() {
    // The size is tested first because front() on an empty selection is undefined; the raw pointer
    // hands over no reference.
    return control_.selection.size() == 1 ? control_.selection.front().get() : nullptr;
}

std::int32_t ControlTitleEditHost::zoomPercent() {
    return MulDiv(control_.zoomNumerator, control_.zoomDenominator, 100);
}

void ControlTitleEditHost::recordTitleChange(const orsa::BasicString& stepName) {
    control_.pushUndoSnapshot(stepName);
}

void ControlTitleEditHost::showChangedTitle() {
    control_.redraw(0);
    control_.owner().onSelectionChanged(false);
    if (IUIService* ui = getUIService()) ui->updateCommands(&control_, 0);
    control_.updateCommandState();
}

}  // namespace drafel
