/*
 * Implements what the element kinds share: identity, properties, attached objects, stored form,
 * drawing and title layout. Derived classes supply writePart, readPart and drawBody, which are
 * called from storedText, readStoredBody and draw. An element with an owner hands id and name
 * changes to that owner, while one without assigns them itself. The stored text is cached in kept_
 * and rebuilt when it is not held. Geometry is kept in model units and mapped to the device for
 * drawing.
 */
#include "element_model.h"

#include "body_painter.h"
#include "color_table.h"
#include "element_view.h"
#include "line_geometry.h"
#include "schemamodel/class_ids.h"
#include "stored_values.h"
#include "tavo/exception.h"
#include "title_layout.h"

namespace schemamodel {

const com::InterfaceEntry* ElementModel::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ElementModel, IItemModel>(),
                                              com::entry<ElementModel, IListStreamPersist>(), com::endOfMap()};
    return map;
}

// Null when the model is null or is implemented by some other class.
ElementModel* ElementModel::from(IItemModel* model) { return dynamic_cast<ElementModel*>(model); }

ElementModel::ElementModel(std::int32_t kind, std::int32_t id) : kind_(kind), id_(id) {}

ElementModel::~ElementModel() = default;

bool ElementModel::answersInterface(const GUID&) const { return true; }

void ElementModel::makeView() {
    IUnknown* view = makeElementView(viewClassOf(kind_), static_cast<IItemModel*>(this));
    view_ = tavo::InterfacePtr<IUnknown>::adopt(view);
    if (!view_) return;
    if (auto binding = tavo::queryInterface<IItemModelBinding>(view_.get())) {
        // The view takes a counted argument and releases it itself.
        static_cast<IItemModel*>(this)->AddRef();
        binding->setModel(this);
    }
}

// --- Stored form -------------------------------------------------------------------

void ElementModel::writeStored(tavo::ListOutStream& out) const { out.putListText(storedText()); }

const std::string& ElementModel::storedText() const {
    if (kept_.held()) return kept_.text();
    std::string& text = kept_.rewrite();
    {
        // The inner scope destroys the stream and its sink before the text is marked as kept. If
        // writing throws, keep is not reached.
        tavo::StringSink sink(text);
        tavo::ListOutStream out(sink);
        out.putBeginOfList();
        out.put(kind_);
        out.put(id_);
        properties_->save(out);
        writePart(out);
        out.putEndOfList();
    }
    kept_.keep();
    return kept_.text();
}

// The caller has already read the kind, so the stream stands at the id.
void ElementModel::readStoredBody(tavo::ListInStream& in, std::int32_t storedKind) {
    // A braced list is evaluated in order: the id comes first in the stored form.
    ReadCommon common{in.getInt32(), ItemProperties::load(in)};
    readPart(in, storedKind, common);
}

void ElementModel::takeCommon(tavo::ListInStream& in, ReadCommon& common) {
    // This is the last step that can throw, and the element is still unchanged here.
    in.finishList();

    // Everything is read: from here on nothing can fail.
    orsa::BasicString storedName = std::move(common.properties.name);
    // The properties are swapped in under the current name, so the rename below still starts from
    // it. An element named "A" that reads "B" stays "A" until changeElementName or assignName
    // runs, which lets the owner see the old name.
    common.properties.name = properties_->name;
    properties_.replace(std::move(common.properties));
    if (owner_) {
        owner_->changeElementId(*this, common.id);
        owner_->changeElementName(*this, storedName);
    } else {
        assignId(common.id);
        assignName(storedName);
    }
}

void ElementModel::save(IListOutStreamHolder* writer) {
    if (!writer) throw tavo::Exception(tavo::kArgumentExceptionId, u"an element is saved without a writer");
    writeStored(writer->getStream());
}

void ElementModel::load(IListInStreamHolder* reader) {
    if (!reader) throw tavo::Exception(tavo::kArgumentExceptionId, u"an element is loaded without a reader");
    tavo::ListInStream& in = reader->getStream();
    // The list opened here is finished in takeCommon, which readPart has to call.
    in.getBeginOfList();
    const std::int32_t storedKind = in.getInt32();
    readStoredBody(in, storedKind);
}

// --- Identity, names and surroundings ----------------------------------------------

bool ElementModel::setId(std::int32_t id) {
    // Ids start at 1 here; the id 0 of a blank element comes in through the constructor.
    if (id < 1) return false;
    if (id == id_) return true;
    // The owner decides, and its refusal is passed on to the caller.
    if (owner_) return owner_->changeElementId(*this, id);
    assignId(id);
    return true;
}

bool ElementModel::setName(const orsa::BasicString& name) {
    if (name == properties_->name) return true;
    if (owner_) return owner_->changeElementName(*this, name);
    assignName(name);
    return true;
}

void ElementModel::getSchema(IGraphicalSchema** schema) {
    if (!schema) return;
    *schema = owner_ ? owner_->schemaInterface() : nullptr;
    // As usual in COM, the caller gets a counted reference and releases it. The getters below
    // follow the same pattern.
    if (*schema) (*schema)->AddRef();
}

void ElementModel::getView(IUnknown** view) {
    if (!view) return;
    *view = view_.get();
    if (*view) (*view)->AddRef();
}

void ElementModel::getStyleProvider(IUnknown** provider) {
    if (!provider) return;
    *provider = styleProvider_.get();
    if (*provider) (*provider)->AddRef();
}

void ElementModel::getSchemaContext(ISchemaContext** context) {
    if (!context) return;
    *context = schemaContext_.get();
    if (*context) (*context)->AddRef();
}

// One object is held per kind: a new object replaces the old one, null removes the entry, and null
// for an absent kind does nothing.
void ElementModel::attachObject(IUnknown* object, const GUID& kind) {
    for (auto it = attached_.begin(); it != attached_.end(); ++it) {
        if (!(it->first == kind)) continue;
        if (object) {
            if (it->second.get() != object) it->second.assign(object);
        }
        else attached_.erase(it);
        return;
    }
    if (object) attached_.emplace_back(kind, tavo::InterfacePtr<IUnknown>(object));
}

// Gives a borrowed pointer; getAttachedObject adds the count for a caller that keeps it.
IUnknown* ElementModel::attachedObject(const GUID& kind) const {
    for (const auto& [k, object] : attached_)
        if (k == kind) return object.get();
    return nullptr;
}

void ElementModel::getAttachedObject(const GUID& kind, IUnknown** object) {
    if (!object) return;
    *object = attachedObject(kind);
    if (*object) (*object)->AddRef();
}

// --- Geometry, colours and drawing -------------------------------------------------

void ElementModel::setRect(const tavo::Rect& rect) {
    properties_.set(&ItemProperties::rect, rect);
    // Runs after the new rectangle is in place, and also when it equals the old one.
    onRectChanged();
}

void ElementModel::getColor(std::int32_t kind, tavo::Color& colour) {
    // A kind out of range leaves the caller's colour as it was.
    if (kind >= 0 && kind < kItemColorCount) colour = properties_->colors[kind];
}

void ElementModel::setColor(std::int32_t kind, const tavo::Color& colour) {
    if (kind < 0 || kind >= kItemColorCount || properties_->colors[kind] == colour) return;
    properties_.change().colors[kind] = colour;
}

COLORREF ElementModel::resolveColor(std::int32_t kind) {
    if (kind < 0 || kind >= kItemColorCount) return 0;
    return schemamodel::resolveColor(properties_->colors[kind], kind);
}

bool ElementModel::intersectsRect(pixan::_VDC, const tavo::Rect& rect) { return bodyMeets(rect); }

bool ElementModel::bodyMeets(const tavo::Rect& rect) {
    // The test works on a normalised copy, so the stored rectangle keeps its form. The given rect
    // is used as it is.
    tavo::Rect frame = properties_->rect;
    frame.normalize();
    return geometry::rectsIntersect(frame, rect);
}

tavo::Rect ElementModel::titleArea() {
    tavo::Rect frame = properties_->rect;
    frame.normalize();
    return frame;
}

tavo::Rect ElementModel::boundingRect() {
    tavo::Rect frame = properties_->rect;
    frame.normalize();
    const orsa::BasicString title = displayedTitle();
    if (title.empty()) return frame;
    // The title can stick out of the frame, so both are joined; otherwise draw could skip an
    // element whose title alone lies in the clip.
    return geometry::unite(frame, layOutTitleText(title, properties_->font, titleArea(), properties_->hAlign,
                                                  properties_->vAlign, false));
}

void ElementModel::draw(const IViewTransform* transform, pixan::_VDC dc, const tavo::Rect& clip) {
    IVirtualGdi* gdi = processDrawing();
    if (!gdi) return;
    // Declared ahead of the painter, which refers to the mapping until it is destroyed.
    const IdentityTransform identity;
    const IViewTransform& mapping = transform ? *transform : identity;
    // The clip is in device units, hence the mapping first. An empty clip means no restriction,
    // and the element is drawn.
    if (!clip.isEmpty() && !geometry::rectsIntersect(mapping.toDevice(boundingRect()), clip)) return;
    BodyPainter painter(*gdi, dc, mapping);
    // The body goes first so that its fill does not cover the title.
    drawBody(painter);
    drawTitle(painter);
}

void ElementModel::drawTitle(BodyPainter& painter) {
    const orsa::BasicString title = displayedTitle();
    if (title.empty()) return;
    // The text is laid out in model units and its rectangle then mapped, as BodyPainter::text
    // takes device units.
    painter.text(title, painter.transform().toDevice(titleTextRect()), properties_->font, resolveColor(kTextColor),
                 properties_->hAlign, true);
}

void ElementModel::useBackBrush(BodyPainter& painter) {
    if (properties_->transparent) painter.useNoBrush();
    else painter.useBrush(resolveColor(kBackColor));
}

tavo::Rect ElementModel::titleTextRect() {
    return layOutTitleText(displayedTitle(), properties_->font, titleArea(), properties_->hAlign, properties_->vAlign);
}

// --- Title ---------------------------------------------------------------------------

orsa::BasicString ElementModel::displayedTitle() const {
    return displayedText(properties_->title, properties_->boundLanguage);
}

void ElementModel::getPartRect(tavo::Rect& area, const IViewTransform* transform) {
    const tavo::Rect model = titleArea();
    area = transform ? transform->toDevice(model) : model;
}

void ElementModel::prepareTitleLayout(pixan::_VDC, const tavo::Font& font) { layoutFont_ = font; }

void ElementModel::layOutTitle(pixan::_VDC, const IViewTransform*, const tavo::Rect&, const tavo::Font& font) {
    // The text rectangle follows from the area each time it is asked for
    // (getTitleRect); the layout fixes the font it is measured in.
    layoutFont_ = font;
}

void ElementModel::getTitleRect(tavo::Rect& textRect, const tavo::Rect& area) {
    // The font of the last layout wins; before any layout the element's own font is used. The area
    // comes from the caller, not from titleArea.
    textRect = layOutTitleText(displayedTitle(), layoutFont_ ? *layoutFont_ : properties_->font, area,
                               properties_->hAlign, properties_->vAlign);
}

}  // namespace schemamodel
