// Two small services the window library and the editing code ask of the control:
// the hint areas of the items under the pointer, and the refresh of the command
// state of the control's window after an edit.
#include "control/flowchart/FlowchartControl.h"
#include "foundation/ServiceGetters.h"

namespace drafel {

bool FlowchartControl::onShowItemHints() {
    std::vector<ToolTipArea> areas;
    // No item hint over an open title editor.
    if (!titleEditing.isEditing()) {
        std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
        collectItemsInPaintOrder(ordered);
        for (const auto& item : ordered)
            if (item) item->collectToolTipAreas(areas);
    }
    IUIService* ui = getUIService();
    return ui && ui->updateToolTips(areas, this, 0, 0, 0);
}

void FlowchartControl::refreshWindowCommandState() {
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
}

// What the items call after a property change: the same refresh.
void FlowchartControl::updateFrameCommands() { refreshWindowCommandState(); }

}  // namespace drafel
