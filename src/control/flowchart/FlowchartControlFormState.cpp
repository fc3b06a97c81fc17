// Small answers of the control to the platform: its form changing its edit state
// (editing shows the selection in the palette; leaving it drops the selection and
// tells the site), becoming the form's active element, its transparency, and saving
// the schema without asking.
#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/services/SchemaFileWriter.h"
#include "foundation/Module.h"
#include "quent/form_control.h"

namespace drafel {

void FlowchartControl::setEditState(std::int32_t state) {
    if (state == getEditState()) return;
    // The base keeps its own rule on when editing may begin, and its begin and end.
    ControlBase::setEditState(state);
    if (getEditState() != state) return;
    if (state == 1) {
        ownerPart.onSelectionChanged(false);
        return;
    }
    selection.clear();
    setCurrentItem(-1);
    ControlBase::redraw(false);
    if (auto site = tavo::queryInterface<IControlSite>(getOwner())) site->onSelectionCleared();
}

void FlowchartControl::setActive(bool active) {
    if (active == activeInForm) return;
    activeInForm = active;
    if (active) ownerPart.onSelectionChanged(true);
}

// A change the host makes while it edits the form (mode 0) is the form's own edit and
// leaves the schema's history alone.
void FlowchartControl::setTransparent(bool value) {
    if (value == isTransparent()) return;
    if (getMode() != 0) ownerPart.pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_TRANSPARENT"));
    if (value != transparent) {
        transparent = value;
        pelta::Window::setTransparent(value);
        propertyEvents.firePropertyChanged(visual::kTransparent);
        // The border colour too: a transparent control shows it otherwise.
        propertyEvents.firePropertyChanged(visual::kBorderColor);
    }
    updateCommandState();
}

bool FlowchartControl::saveToFile(orsa::BasicString& path) {
    if (!saveSchemaToFile(false)) return false;
    // The schema value keeps the name of the file written; without one, the control's own.
    path = schemaValue ? schemaValue->getFileName() : schemaFileName;
    return true;
}

// Saving to the remembered file or a chosen one is not offered: it fails naming itself.
bool FlowchartControl::saveSchemaToFile(bool askForPath) {
    SchemaFileWriter* writer = editingServices.find<SchemaFileWriter>();
    return writer && writer->saveSchemaToFile(askForPath);
}

}  // namespace drafel
