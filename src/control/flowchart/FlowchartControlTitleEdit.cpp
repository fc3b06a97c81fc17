// In-place title editing on the control's side: opening the editor over the only
// selected item and taking the edited text into that item as one undo step.
#include "control/flowchart/FlowchartControl.h"
#include "control/base/InplaceTextEditor.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"

namespace drafel {

bool FlowchartControl::beginEdit() {
    if (ControlBase::isLocked() || selection.size() != 1 || !selection.front()) return false;
    // The item fills a layout that starts empty.
    TitleEditLayout layout;
    layout.multiLine = false;
    layout.layoutMode = 0;
    getTitleEditLayout(layout);
    tavo::InterfacePtr<InplaceTextEditor> editor = InplaceTextEditor::create(*this, layout);
    editor->open(schemaContext.get());
    // The editor a previous edit left behind goes now.
    inplaceEditor = std::move(editor);
    editedItemId = selection.front()->getId();
    ControlBase::redraw(false);
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
    return true;
}

bool FlowchartControl::canBeginEdit() {
    TitleEditLayout scratch;
    return getTitleEditLayout(scratch);
}

bool FlowchartControl::getTitleEditLayout(TitleEditLayout& layout) {
    if (selection.size() != 1 || !selection.front()) return false;
    return selection.front()->getTitleEditLayout(layout);
}

bool FlowchartControl::commitItemTitle(const orsa::BasicString& text) {
    if (selection.size() != 1 || !selection.front()) return false;
    tavo::InterfacePtr<ISchemaItem> item = selection.front();
    pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_ITEM_TITLE"));
    item->commitTitleEdit(text);
    redraw(0);
    ownerPart.onSelectionChanged(false);
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
    updateCommandState();
    return true;
}

}  // namespace drafel
