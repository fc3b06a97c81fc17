// SchemaItem: the stored form, the owner, the operations that forward to the model
// and the transfer of colours, font and picture through format carriers.
#include <array>

#include "schemamodel/route_point_interfaces.h"
#include "tavo/list_stream.h"

#include "foundation/PaletteEditorLock.h"
#include "interfaces/ISchemaOwner.h"
#include "items/FormatCarriers.h"
#include "items/SchemaItem.h"

namespace drafel {

namespace {

// What a carrier gives for a colour kind (back, line, text) when it has nothing.
tavo::Color fallbackColor(std::int32_t kind) {
    // The kind indexes the array unchecked, so callers must pass 0, 1 or 2: kind 1, the line
    // colour, gives style number -22. A further kind needs its own entry here and longer loops in
    // the format transfer below.
    static constexpr std::array<std::int32_t, 3> styleNumbers{-1, -22, -3};
    return tavo::Color(tavo::Color::kStyle, tavo::CompositeID(GUID{}, styleNumbers[kind]));
}

const tavo::Font kFallbackFont(3, 0L);

}  // namespace

// --- stored form: all data lives in the model, which stores itself --------------------

void SchemaItem::save(IListOutStreamHolder* writer) {
    // The empty list keeps the item's place in the stream: load expects a begin and an end mark
    // even though nothing stands between them.
    tavo::ListOutStream& stream = writer->getStream();
    stream.putBeginOfList();
    stream.putEndOfList();
}

void SchemaItem::load(IListInStreamHolder* reader) {
    // The three calls must stay in this order. Skipping the content brings the stream to the end
    // mark, so whatever is read after this item starts at the right place.
    tavo::ListInStream& stream = reader->getStream();
    stream.getBeginOfList();
    stream.skipListContent();  // whatever a class with data or a newer writer put there
    stream.getEndOfList();
}

// --- owner ------------------------------------------------------------------------------

void SchemaItem::setOwner(ItemHost* owner) { owner_ = owner; }

// An item without an owner does neither step: the change is not noted and nothing is redrawn. With
// an owner the change is noted before the redraw is asked for.
void SchemaItem::redrawOwner() {
    if (!owner_) return;
    noteChanged();
    owner_->redraw(0);
}

void SchemaItem::requestRedraw() { redrawOwner(); }

// --- forwarding to the model ----------------------------------------------------------

void SchemaItem::queryStyleProvider(tavo::InterfacePtr<IUnknown>& provider) {
    // Cleared first, so that without a model the caller gets an empty pointer and not the one it
    // passed in.
    provider.reset();
    if (auto model = itemModel()) model->getStyleProvider(provider.put());
}

void SchemaItem::setTabIndex(std::int32_t index) {
    if (auto model = itemModel()) model->setTabIndex(index);
}

// Without a model the answer is -1, which keeps it apart from index 0.
std::int32_t SchemaItem::getTabIndex() {
    auto model = itemModel();
    return model ? model->getTabIndex() : -1;
}

void SchemaItem::setGroupId(std::int32_t group) {
    if (auto model = itemModel()) model->setGroupId(group);
}

std::int32_t SchemaItem::getGroupId() {
    auto model = itemModel();
    return model ? model->getGroupId() : -1;
}

bool SchemaItem::getTransparent() {
    auto model = itemModel();
    return model && model->getTransparent();
}

// The owner is told of a change on every call, even if the value is the same as before or there is
// no model to take it.
void SchemaItem::setTransparent(bool transparent) {
    if (auto model = itemModel()) model->setTransparent(transparent);
    redrawOwner();
}

bool SchemaItem::getHyperlink() {
    auto model = itemModel();
    return model && model->getHyperlink();
}

void SchemaItem::setHyperlink(bool hyperlink) {
    if (auto model = itemModel()) model->setHyperlink(hyperlink);
    redrawOwner();
}

// Without a model the result is 0, which as a COLORREF is black.
COLORREF SchemaItem::resolveColor(std::int32_t kind) {
    auto model = itemModel();
    return model ? model->resolveColor(kind) : 0;
}

void SchemaItem::attachObject(IUnknown* object, const GUID& kind) {
    if (auto model = itemModel()) model->attachObject(object, kind);
}

// The run state comes from a separate interface of the model; an item whose model lacks it reports
// 0, just as one without a model does.
std::int32_t SchemaItem::getRunState() {
    auto model = modelAs<IRoutePointModel>();
    return model ? model->getRunState() : 0;
}

std::int32_t SchemaItem::getPictureStretch() {
    auto model = itemModel();
    return model ? model->getPictureStretch() : 0;
}

void SchemaItem::setPictureStretch(std::int32_t) {}

// --- format transfer --------------------------------------------------------------------

void SchemaItem::copyFormatTo(IUnknown* carrier, const GUID& format) {
    if (!(format == kColorFontFormat)) return;
    auto target = tavo::queryInterface<IFormatCarrier>(carrier);
    if (!target) return;
    // The carrier is given no kind with a colour, so the order alone tells them apart: back, line,
    // text, then the font. applyFormatFrom takes them in the same order, and the two must change
    // together.
    tavo::Color colours[3];
    for (std::int32_t kind = 0; kind < 3; ++kind) getColor(kind, colours[kind]);
    for (const tavo::Color& colour : colours) target->putColor(colour);
    tavo::Font font;
    getFont(font);
    target->putFont(font);
}

void SchemaItem::applyFormatFrom(IUnknown* carrier, const GUID& format) {
    if (!(format == kColorFontFormat)) return;
    auto source = tavo::queryInterface<IFormatCarrier>(carrier);
    if (!source) return;
    tavo::Color colours[3];
    // The item's present colours go in as starting values, so a colour the carrier does not touch
    // is written back unchanged.
    for (std::int32_t kind = 0; kind < 3; ++kind) getColor(kind, colours[kind]);
    for (std::int32_t kind = 0; kind < 3; ++kind) source->takeColor(colours[kind], fallbackColor(kind));
    // Stored even when the carrier left them as they were.
    for (std::int32_t kind = 0; kind < 3; ++kind) setColor(kind, colours[kind]);
    tavo::Font font;
    getFont(font);
    // As with the colours, the font starts as the item's own, and the fallback is handed over
    // beside it.
    source->takeFont(font, kFallbackFont);
    setFont(font);
}

void SchemaItem::copyFormatAndPictureTo(IUnknown* carrier, const GUID& format) {
    SchemaItem::copyFormatTo(carrier, format);  // the common part: a class that overrides copyFormatTo calls this helper from there
    // The two formats exclude each other: for the colour and font format the call above has done
    // the work and this line returns, while for the picture format that call did nothing.
    if (!(format == kPictureFormat)) return;
    auto target = tavo::queryInterface<IPictureCarrier>(carrier);
    if (!target) return;
    tavo::TqPicture picture;
    getPictureValue(picture);
    target->putPicture(picture);
}

void SchemaItem::applyFormatAndPictureFrom(IUnknown* carrier, const GUID& format) {
    SchemaItem::applyFormatFrom(carrier, format);  // the common part, as above
    if (!(format == kPictureFormat)) return;
    auto source = tavo::queryInterface<IPictureCarrier>(carrier);
    if (!source) return;
    tavo::TqPicture picture;
    // Read first for the same reason as the colours: a picture the carrier leaves alone is set
    // again as it was.
    getPictureValue(picture);
    source->takePicture(picture, tavo::TqPicture());
    setPictureValue(picture);
}

// --- palette editors --------------------------------------------------------------------

void SchemaItem::lockEditorIfReadOnly(IUnknown* editor) {
    ISchemaOwner* owner = schemaOwner();
    if (!editor || !owner) return;
    // Either state is enough to lock the editor: a read-only schema, or a lock on the owner
    // itself.
    if (owner->isReadOnly() || owner_->isLocked()) lockPaletteEditor(editor);
}

}  // namespace drafel
