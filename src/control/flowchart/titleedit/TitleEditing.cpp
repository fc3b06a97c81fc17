/*
 * Runs an in-place title edit from click to commit. A click arms a wait on the host's window; when
 * its timer fires and the wait still holds, the edit begins over the only selected item. The
 * editor then calls back through the owner interface for its font, with the edited text and when
 * it closes. A commit records the undo step, changes the item and then has the host refresh, in
 * that order.
 */
#include "control/flowchart/titleedit/TitleEditing.h"

#include "control/base/ControlBase.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ISchemaItem.h"
#include "interfaces/ISchemaItemBase.h"
#include "pelta/input_state.h"

namespace drafel {

bool TitleEditing::begin() {
    ControlBase& window = host_.window();
    tavo::InterfacePtr<ISchemaItem> item(host_.soleSelectedItem());
    if (window.isLocked() || !item) return false;
    // The item fills a layout that starts empty.
    TitleEditLayout layout;
    layout.multiLine = false;
    layout.layoutMode = 0;
    item->getTitleEditLayout(layout);
    tavo::InterfacePtr<InplaceTextEditor> editor = InplaceTextEditor::create(window, *this, layout);
    editor->open(window.getSchemaContext());
    // The editor a previous edit left behind goes now.
    editor_ = std::move(editor);
    // Set after the new editor is in place: onEditorClosed resets this id, so a close reported
    // during the swap would otherwise wipe it.
    editedItemId_ = item->getId();
    window.redraw(false);
    if (IUIService* ui = getUIService()) ui->updateCommands(&window, 0);
    return true;
}

bool TitleEditing::canBegin() {
    TitleEditLayout scratch;
    return getTitleEditLayout(scratch);
}

bool TitleEditing::getTitleEditLayout(TitleEditLayout& layout) {
    ISchemaItem* item = host_.soleSelectedItem();
    return item && item->getTitleEditLayout(layout);
}

bool TitleEditing::commitItemTitle(const orsa::BasicString& text) {
    tavo::InterfacePtr<ISchemaItem> item(host_.soleSelectedItem());
    if (!item) return false;
    host_.recordTitleChange(loadModuleText("IDS_UNDO_CHANGE_ITEM_TITLE"));
    item->commitTitleEdit(text);
    host_.showChangedTitle();
    return true;
}

void TitleEditing::cancel() {
    if (!editor_) return;
    // The local reference keeps the editor alive until close() returns, whatever happens to
    // editor_ meanwhile.
    tavo::InterfacePtr<InplaceTextEditor> editor = std::move(editor_);
    editor->close();
    editedItemId_ = -1;
}

void TitleEditing::focusEditor() {
    if (!editor_) return;
    // A closed editor can still be held in editor_, so a non-null pointer is not enough; the box's
    // window must exist too.
    if (pelta::Window* box = editor_->textBoxWindow(); box && box->isWindow()) pelta::set_focus(box);
}

void TitleEditing::armClickTimer() { host_.window().armClickWait(kClickTimerId, kClickDelayMs); }

bool TitleEditing::isClickPending() const { return host_.window().isClickWaitPending(); }

bool TitleEditing::onTimer(UINT_PTR id) {
    if (id != kClickTimerId) return false;
    // The timer counts as handled even when the wait no longer holds or begin() refuses.
    if (host_.window().clickWaitHolds(id)) begin();
    return true;
}

bool TitleEditing::takeSwallowedClick() {
    if (!swallowNextClick_) return false;
    swallowNextClick_ = false;
    return true;
}

// The control's font, or the item's own while exactly one item is selected, at the
// present zoom.
void TitleEditing::getEditorFont(tavo::Font& font, tavo::InterfacePtr<IUnknown>& styleProvider,
                                 std::int32_t& zoomPercent) {
    if (ISchemaItem* item = host_.soleSelectedItem()) {
        item->getStyleProvider(styleProvider);
        // Without this interface the font stays as the editor passed it in, as it does without a
        // sole selected item.
        if (auto base = tavo::queryInterface<ISchemaItemBase>(item)) base->getFont(font);
    }
    zoomPercent = host_.zoomPercent();
}

void TitleEditing::takeEditedText(const orsa::BasicString& text) { commitItemTitle(text); }

}  // namespace drafel
