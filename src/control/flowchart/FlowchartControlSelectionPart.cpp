// The selection by ids that a host or a script bridge sets: the control's own
// selection operations, then the redraw and the palette refresh that every other
// change of the selection brings.
#include "control/flowchart/FlowchartControl.h"

namespace drafel {

void SelectionPart::selectItems(const std::vector<std::uint32_t>& ids) {
    FlowchartControl& c = control();
    c.selectItemsByIds(ids);
    c.redraw(false);
    c.owner().onSelectionChanged(false);
}

void SelectionPart::clearSelection() {
    FlowchartControl& c = control();
    c.clearSelection();
    c.redraw(false);
    c.owner().onSelectionChanged(false);
}

void SelectionPart::getSelectedItemIds(std::vector<std::uint32_t>& ids) { control().getSelectedItemIds(ids); }

std::int32_t SelectionPart::getCurrentItemId() { return control().currentItemId; }

}  // namespace drafel
