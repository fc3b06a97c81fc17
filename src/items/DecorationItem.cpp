// DecorationItem: identity, the decoration model's data, the shape pictures, the
// attached service object and the tooltip area.
#include "items/DecorationItem.h"

#include "interfaces/ISchemaOwner.h"
#include "view/ViewScale.h"
#include "interfaces/ClassIds.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "items/FormatCarriers.h"

namespace drafel {

// The picture set has to be in place from construction on, because shapePicture goes through the
// pointer without testing it.
DecorationItem::DecorationItem() { loadShapePictures(); }

DecorationItem::~DecorationItem() = default;

const com::InterfaceEntry* DecorationItem::interfaceMap() {
    // Static because callers get a pointer to the table. The chain entry brings in the interfaces
    // of SchemaItem, and the end marker must stay last.
    static const com::InterfaceEntry map[] = {
        com::entry<DecorationItem, IDecorationItem>(),
        com::entry<DecorationItem, IDecorationShape>(),
        com::entryAs<DecorationItem, IDecorationItem, kDecorationCategory>(),
        com::chain<DecorationItem, SchemaItem>(),
        com::endOfMap()};
    return map;
}

const GUID& DecorationItem::getClassId() { return clsid::kDecorationItem; }

// --- shape pictures -----------------------------------------------------------------

void DecorationItem::loadShapePictures() { shapePictures_ = ShapePictureSet::of(getPictureService()); }

IUnknown* DecorationItem::shapePicture(std::int32_t slot) const { return shapePictures_->picture(slot); }

// --- the decoration model's data ------------------------------------------------------

std::int32_t DecorationItem::getShape() {
    // The local pointer holds the model for the length of the call. Without a model the answer is
    // kShapeNone, for which drawOutline draws the plain frame rectangle.
    auto model = decorationModel();
    return model ? model->getShape() : kShapeNone;
}

void DecorationItem::setShape(std::int32_t shape) {
    // Only passes the code on; the undo step for a change in the property list comes from the
    // Shape row's storeAsOneStep.
    if (auto model = decorationModel()) model->setShape(shape);
}

double DecorationItem::getAngle() {
    auto model = decorationModel();
    // In radians. The 0.0 given without a model lies below the half degree of significantRotation,
    // so getRotationAngle then reports no rotation.
    return model ? model->getAngle() : 0.0;
}

void DecorationItem::setAngle(double angle) {
    if (auto model = decorationModel()) model->setAngle(angle);
}

std::int32_t DecorationItem::getShapeOption() {
    auto model = decorationModel();
    return model ? model->getShapeOption() : 0;
}

void DecorationItem::setShapeOption(std::int32_t option) {
    if (auto model = decorationModel()) model->setShapeOption(option);
}

tavo::InterfacePtr<IUnknown> DecorationItem::getDecorationObject() {
    tavo::InterfacePtr<IUnknown> object;
    // The model writes its object straight into the smart pointer, which releases it when the
    // caller is done.
    if (auto model = decorationModel()) model->getDecorationObject(object.put());
    return object;
}

void DecorationItem::setDecorationObject(IUnknown* object) {
    if (auto model = decorationModel()) model->setDecorationObject(object);
}

void DecorationItem::getPictureValue(tavo::TqPicture& picture) {
    // Without a model the caller's picture keeps its earlier content, so callers should pass in a
    // fresh one.
    if (auto model = decorationModel()) model->getPicture(picture);
}

void DecorationItem::setPictureValue(const tavo::TqPicture& picture) {
    if (auto model = decorationModel()) model->setPicture(picture);
}

void DecorationItem::setPictureStretch(std::int32_t stretch) {
    // The stretch is set through the general item model, while the picture itself goes through the
    // decoration model.
    if (auto model = itemModel()) model->setPictureStretch(stretch);
}

// A decoration has no border of its own; the caller's border stays as it was.
void DecorationItem::getBorder(tavo::TqBorder&) {}

// The given border is dropped, so a later getBorder does not show it.
void DecorationItem::setBorder(const tavo::TqBorder&) {}

void DecorationItem::attachObject(IUnknown* object, const GUID& kind) {
    // The base sees every object and kind first; only the decoration kind goes on to the model
    // below.
    SchemaItem::attachObject(object, kind);
    if (!(kind == schemamodel::kDecorationObjectKind)) return;
    tavo::InterfacePtr<IUnknown> service;
    // The kind serves as the interface id too. With a null object, or one that lacks the
    // interface, the pointer stays empty and the call below passes null to the model in place of a
    // service.
    if (object) object->QueryInterface(kind, service.putVoid());
    setDecorationObject(service.get());
}

// --- format transfer: the picture goes with colours and font ----------------------------

void DecorationItem::copyFormatTo(IUnknown* carrier, const GUID& format) { copyFormatAndPictureTo(carrier, format); }

void DecorationItem::applyFormatFrom(IUnknown* carrier, const GUID& format) {
    applyFormatAndPictureFrom(carrier, format);
}

// --- hint area ---------------------------------------------------------------------------

void DecorationItem::collectToolTipAreas(std::vector<ToolTipArea>& areas) {
    ViewScale scale;
    // Without an owner the scale keeps its default-constructed state and the conversion below
    // still runs.
    if (ISchemaOwner* owner = schemaOwner()) owner->getViewScale(scale);
    ToolTipArea area;
    getRect(area.rect);
    // The area is handed out in device coordinates, so the item's rectangle must be read before
    // this conversion.
    scale.toDeviceRect(area.rect);
    getPresentationText(area.text);
    // Adds one area for the whole frame, even when the text is empty, and leaves areas already
    // collected in place.
    areas.push_back(std::move(area));
}

}  // namespace drafel
