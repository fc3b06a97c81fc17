/*
 * Shared helpers for the property rows of items. ItemChange passes the follow-up work of an edit
 * to the item's host, the access functions decide whether a row is editable, shown or hidden, and
 * the rest fill palette records, editors and picture values. Standard properties are answered by a
 * value list created afresh for each call.
 */
#include "items/ItemPropertyRows.h"

#include "tavo/value_objects.h"

#include "foundation/ComUtilities.h"
#include "foundation/Module.h"
#include "items/CommonProperties.h"
#include "items/SchemaItem.h"

namespace drafel {

// The host is read once, here, so a later change of the item's owner is not seen; without a host
// every operation does nothing.
ItemChange::ItemChange(SchemaItem& item, const char* undoKey) : item_(item), host_(item.owner()), undoKey_(undoKey) {}

// Call this before altering the item, since the snapshot takes the schema as it stands.
void ItemChange::recordUndo(const char* key) const {
    if (host_) host_->pushUndoSnapshot(loadModuleText(key));
}

void ItemChange::redraw() const {
    if (!host_) return;
    // Comes before the repaint so that the host has dropped what it kept of the item's old bounds
    // by the time it draws.
    host_->noteItemChanged(&item_);
    host_->redraw(0);
}

void ItemChange::updateCommandState() const {
    if (host_) host_->updateCommandState();
}

void ItemChange::refreshFormatState() const {
    if (host_) host_->refreshFormatState();
}

void ItemChange::updateFrameCommands() const {
    if (host_) host_->updateFrameCommands();
}

void ItemChange::noteSelectedItemChanged() const {
    if (host_) host_->noteSelectedItemChanged();
}

void ItemChange::refresh() const {
    redraw();
    updateCommandState();
}

std::int32_t appearanceAccess(SchemaItem& item) {
    if (item.isInFlowchartMode() || item.owner()->isDocumentMode()) return kPropertyEditable;
    return kPropertyShown;
}

std::int32_t styleAccess(SchemaItem& item) {
    if (item.isInFlowchartMode() || item.owner()->isFlowchartOrDocumentMode()) return kPropertyEditable;
    return kPropertyShown;
}

std::int32_t positionAccess(SchemaItem& item) {
    tavo::Rect frame{};
    // An item that reports no frame has no position to show, so the row is hidden whatever the
    // mode.
    if (!item.getFrameRect(frame)) return kPropertyHidden;
    return styleAccess(item);
}

std::int32_t alignmentAccess(SchemaItem& item) {
    ItemHost* owner = item.owner();
    // Unlike the position row, an item without an owner counts as editable here.
    if (!owner || owner->isFlowchartOrDocumentMode()) return kPropertyEditable;
    return kPropertyShown;
}

void describeStandardProperty(std::int32_t code, PaletteRecord& record) {
    tavo::InterfacePtr<IValueList> list;
    createValueList(list);
    if (list) list->describeProperty(code, record);
}

void getStandardPropertyType(std::int32_t code, GUID& type) {
    tavo::InterfacePtr<IValueList> list;
    createValueList(list);
    if (list) list->getValueType(code, type);
}

void setupStandardEditor(std::int32_t code, IUnknown* editor, IUnknown* context, IUnknown* object) {
    tavo::InterfacePtr<IValueList> list;
    createValueList(list);
    if (list) list->setupEditor(code, editor, context, 0, object);
}

void pictureStretchRecord(PaletteRecord& record) {
    describeStandardProperty(kStandardPictureStretch, record);
    // The category and type id are set after the standard description so that they replace
    // whatever it filled in.
    record.category = loadModuleText("IDS_PROP_CATEGORY_APPEARANCE");
    record.typeId = GUID{};
}

void getPictureProperty(SchemaItem& item, tavo::GenericValue& value) {
    tavo::InterfacePtr<IPictureValue> picture;
    createPictureValue(picture);
    // On failure the caller's value keeps its previous content.
    if (!picture) return;
    tavo::TqPicture current;
    item.getPictureValue(current);
    picture->setPicture(current);
    value.assign(static_cast<IUnknown*>(picture.get()));
}

void storePictureProperty(SchemaItem& item, const tavo::GenericValue& value) {
    // A value whose object does not offer IPictureValue leaves the item's picture unchanged.
    if (auto picture = tavo::queryInterface<IPictureValue>(value.getObject())) {
        tavo::TqPicture chosen;
        picture->getPicture(chosen);
        item.setPictureValue(chosen);
    }
}

}  // namespace drafel
