// The part every element model shares: its id, kind and common data, its view, its
// place in a schema, the title layout and the stored form. The kinds add their own
// data and interfaces (DecorationElement, LineElement, RoutePointElement).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "com/object.h"
#include "item_properties.h"
#include "kept_stored_form.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"

namespace schemamodel {

class BodyPainter;
class ElementModel;

// The schema side of an element: it keeps ids and names unique.
class ElementOwner {
  public:
    virtual IGraphicalSchema* schemaInterface() = 0;
    // False when another element holds the id (or it is below 1).
    virtual bool changeElementId(ElementModel& element, std::int32_t id) = 0;
    // False when another element has the (non-empty) name.
    virtual bool changeElementName(ElementModel& element, const orsa::BasicString& name) = 0;

  protected:
    ~ElementOwner() = default;
};

class ElementModel : public com::ComObjectRoot, public IItemModel, public IListStreamPersist {
  public:
    static const com::InterfaceEntry* interfaceMap();
    // The element behind an interface of this module's elements; null for another object.
    static ElementModel* from(IItemModel* model);

    IItemModel* asItemModel() { return this; }
    virtual bool answersInterface(const GUID& iid) const;

    // --- Membership, as the schema drives it -------------------------------------
    ElementOwner* owner() const { return owner_; }
    void joinOwner(ElementOwner* owner) { owner_ = owner; }
    void leaveOwner() { owner_ = nullptr; }
    // Unchecked: the schema has checked.
    void assignId(std::int32_t id) {
        if (id == id_) return;
        kept_.drop();
        id_ = id;
    }
    void assignName(const orsa::BasicString& name) { properties_.set(&ItemProperties::name, name); }
    void recordCreation(std::int32_t flag, std::int32_t designAlias) {
        creationFlag_ = flag;
        designAlias_ = designAlias;
    }
    void recordDesignAlias(std::int32_t designAlias) { designAlias_ = designAlias; }
    const ItemProperties& properties() const { return *properties_; }
    std::int32_t kind() const { return kind_; }
    std::int32_t id() const { return id_; }

    // Makes the view for the element's kind and binds it; a failure leaves no view.
    void makeView();

    // --- Stored form: {kind, id, {common data}, {the kind's data}} ----------------
    // Writes the stored form: the kept text, written again first when the element
    // changed since it was last written.
    void writeStored(tavo::ListOutStream& out) const;
    // The text writeStored writes.
    const std::string& storedText() const;
    // Reads what follows the kind up to the end of the element's list, all or
    // nothing: on damaged input it throws and the element is as it was. The stored id
    // is taken when the owner (if any) lets it; the stored name likewise.
    void readStoredBody(tavo::ListInStream& in, std::int32_t storedKind);

    // --- IItemModel ----------------------------------------------------------------
    std::int32_t getKind() override { return kind_; }
    std::int32_t getId() override { return id_; }
    bool setId(std::int32_t id) override;
    void getTitleText(tavo::LocalWString& title) override { title = properties_->title; }
    void setTitleText(const tavo::LocalWString& title) override { properties_.set(&ItemProperties::title, title); }
    void getAttachedObject(const GUID& kind, IUnknown** object) override;
    void getView(IUnknown** view) override;
    bool setName(const orsa::BasicString& name) override;
    void getName(orsa::BasicString& name) override { name = properties_->name; }
    void getSchema(IGraphicalSchema** schema) override;
    bool isPlacing() override { return placing_; }
    void setTabIndex(std::int32_t index) override { properties_.set(&ItemProperties::tabIndex, index); }
    std::int32_t getTabIndex() override { return properties_->tabIndex; }
    void getStyleProvider(IUnknown** provider) override;
    void setStyleProvider(IUnknown* provider) override {
        if (styleProvider_.get() != provider) styleProvider_.assign(provider);
    }
    void getBoundLanguage(orsa::BasicString& code) override { code = properties_->boundLanguage; }
    void setSchemaContext(ISchemaContext* context) override {
        if (schemaContext_.get() != context) schemaContext_.assign(context);
    }
    void getSchemaContext(ISchemaContext** context) override;
    bool intersectsRect(pixan::_VDC device, const tavo::Rect& rect) override;
    void getRect(tavo::Rect& rect) override { rect = properties_->rect; }
    void setRect(const tavo::Rect& rect) override;
    void draw(const IViewTransform* transform, pixan::_VDC dc, const tavo::Rect& clip) override;
    std::int32_t getPictureStretch() override { return properties_->pictureStretch; }
    void setPictureStretch(std::int32_t stretch) override {
        properties_.set(&ItemProperties::pictureStretch, stretch);
    }
    void reservedSlot27() override {}
    void reservedSlot28() override {}
    void reservedSlot29() override {}
    bool getTransparent() override { return properties_->transparent; }
    void setTransparent(bool transparent) override { properties_.set(&ItemProperties::transparent, transparent); }
    bool getHyperlink() override { return properties_->hyperlink; }
    void setHyperlink(bool hyperlink) override { properties_.set(&ItemProperties::hyperlink, hyperlink); }
    void getFont(tavo::Font& font) override { font = properties_->font; }
    void setFont(const tavo::Font& font) override { properties_.set(&ItemProperties::font, font); }
    void getColor(std::int32_t kind, tavo::Color& colour) override;
    void setColor(std::int32_t kind, const tavo::Color& colour) override;
    void getToolTip(tavo::LocalWString& toolTip) override { toolTip = properties_->toolTip; }
    void setToolTip(const tavo::LocalWString& toolTip) override { properties_.set(&ItemProperties::toolTip, toolTip); }
    std::int32_t getVAlign() override { return properties_->vAlign; }
    void setVAlign(std::int32_t align) override { properties_.set(&ItemProperties::vAlign, align); }
    std::int32_t getHAlign() override { return properties_->hAlign; }
    void setHAlign(std::int32_t align) override { properties_.set(&ItemProperties::hAlign, align); }
    void setGroupId(std::int32_t group) override { properties_.set(&ItemProperties::groupId, group); }
    std::int32_t getGroupId() override { return properties_->groupId; }
    void setZOrder(std::int32_t order) override { properties_.set(&ItemProperties::zOrder, order); }
    std::int32_t getZOrder() override { return properties_->zOrder; }
    std::int32_t getPicturePlacement() override { return properties_->picturePlacement; }
    void setPicturePlacement(std::int32_t placement) override {
        properties_.set(&ItemProperties::picturePlacement, placement);
    }
    bool isTitleShown() override { return !properties_->title.isEmpty(); }
    void reservedSlot51() override {}
    void attachObject(IUnknown* object, const GUID& kind) override;
    COLORREF resolveColor(std::int32_t kind) override;
    void getPartRect(tavo::Rect& area, const IViewTransform* transform) override;
    void getTitleRect(tavo::Rect& textRect, const tavo::Rect& area) override;
    void layOutTitle(pixan::_VDC device, const IViewTransform* transform, const tavo::Rect& area,
                     const tavo::Font& font) override;
    void prepareTitleLayout(pixan::_VDC device, const tavo::Font& font) override;
    void getBoundingRect(tavo::Rect& rect) override { rect = boundingRect(); }
    void setBoundLanguage(const orsa::BasicString& code) override {
        properties_.set(&ItemProperties::boundLanguage, code);
    }
    std::int32_t getCreationFlag() override { return creationFlag_; }
    std::int32_t getDesignAlias() override { return designAlias_; }
    void reservedSlot62() override {}
    void reservedSlot63() override {}
    void reservedSlot64() override {}
    void reservedSlot65() override {}
    void reservedSlot66() override {}
    void setPlacing(bool placing) override { placing_ = placing; }

    // --- IListStreamPersist -----------------------------------------------------
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;

  protected:
    ElementModel(std::int32_t kind, std::int32_t id);
    ~ElementModel() override;

    void changeKind(std::int32_t kind) {
        if (kind == kind_) return;
        kept_.drop();
        kind_ = kind;
    }
    // The kept text, for the kinds' own stored parts.
    KeptText& keptText() const { return kept_; }
    // The title text the model lays out: the bound language's, else the
    // language-less one, else the first.
    orsa::BasicString displayedTitle() const;
    // The attached object of `kind`, not counted.
    IUnknown* attachedObject(const GUID& kind) const;

    // What the kinds supply.
    virtual void writePart(tavo::ListOutStream& out) const = 0;
    // What an element's stored form holds before the kind's data: read first, taken
    // only once the whole element has been read.
    struct ReadCommon {
        std::int32_t id;
        ItemProperties properties;
    };
    // Parses the kind's data for an element stored with `storedKind` (throwing on
    // damaged input, or when the stored kind does not fit), then calls takeCommon and
    // makes the parsed data the element's. Nothing may fail after takeCommon.
    virtual void readPart(tavo::ListInStream& in, std::int32_t storedKind, ReadCommon& common) = 0;
    // Reads the rest of the element's list (throwing on damaged input) and then takes
    // the common data: the id and name as the owner (if any) lets them.
    void takeCommon(tavo::ListInStream& in, ReadCommon& common);
    virtual void drawBody(BodyPainter& painter) = 0;
    // The title over the body, in its text rectangle and alignment, cut to it.
    virtual void drawTitle(BodyPainter& painter);
    // The body hit test (the frame, half-open); lines test their segments.
    virtual bool bodyMeets(const tavo::Rect& rect);
    // The frame with the title text; lines their drawn bounds with the label.
    virtual tavo::Rect boundingRect();
    // Where the title goes (the frame; the action point leaves its band out).
    virtual tavo::Rect titleArea();
    // The title's text laid out in its area (a line's label may stand out of it).
    virtual tavo::Rect titleTextRect();
    // Fills with the back colour, or not at all when the element is transparent.
    void useBackBrush(BodyPainter& painter);
    virtual void onRectChanged() {}

  private:
    std::int32_t kind_;
    std::int32_t id_;
    // The stored form as last written; before every stored part, which refers to it.
    mutable KeptText kept_;
    StoredPart<ItemProperties> properties_{kept_};
    ElementOwner* owner_ = nullptr;
    tavo::InterfacePtr<IUnknown> view_;
    tavo::InterfacePtr<IUnknown> styleProvider_;
    tavo::InterfacePtr<ISchemaContext> schemaContext_;
    std::vector<std::pair<GUID, tavo::InterfacePtr<IUnknown>>> attached_;
    // The font of the latest title layout (prepareTitleLayout, layOutTitle).
    std::optional<tavo::Font> layoutFont_;
    std::int32_t creationFlag_ = 0;
    std::int32_t designAlias_ = 0;
    bool placing_ = false;
};

}  // namespace schemamodel
