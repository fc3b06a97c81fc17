// SchemaItem: the common base of every schema item (route points, decorations,
// lines). An item is a view and an editor over one element model of the schema
// model: frame, texts, colours, font, alignment, z-order, tab order and group all
// live in the model and are asked for afresh on every call; without a model (or
// without the model interface an operation needs) the item answers the fixed
// defaults and changes nothing. The model owns its item; the item holds the model
// and its owning control without counts.
//
// The class is abstract: each concrete class adds its own interfaces (its map
// chains to interfaceMap() after them), answers its category id and supplies the
// pure operations. Its operations are spread over several files by subject:
//   SchemaItem.cpp            binding, owner, model forwarding, titles, languages
//   SchemaItemPersistence.cpp stored form, format transfer, editor locking
//   SchemaItemPorts.cpp       ports and attached lines
//   SchemaItemProperties.cpp  the sixteen common property rows; the provider that
//                             runs the rows a class lists
//   SchemaItemDrawing.cpp     overlay, free ports, cursors, title editor layout
//   SchemaItemHitTest.cpp     hit tests, handles, frame geometry
//   SchemaItemComparison.cpp  comparison and difference report
//   SchemaItemEvents.cpp      event handlers
//   SchemaItemTitles.cpp      committed titles, presentation text, tab badge
// Until a file exists, its operations answer here what an item without a model
// answers.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "com/connection_point.h"
#include "com/object.h"
#include "schemamodel/item_interfaces.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"
#include "tavo/url.h"

#include "foundation/ConnectionPoint.h"
#include "interfaces/ISchemaItem.h"
#include "interfaces/ISchemaItemBase.h"
#include "items/ItemHost.h"
#include "items/ItemPropertyRows.h"
#include "interfaces/ItemInterfaces.h"
#include "interfaces/ItemRecords.h"

namespace drafel {

struct ISchemaOwner;

class SchemaItem : public ISchemaItemBase,
                   public ISchemaItem,
                   public IItemContentLayout,
                   public IListStreamPersist,
                   public IFormatTransfer,
                   public IPropertyProvider,
                   public IConnectionPointContainer,
                   public IComparable,
                   public IDifferenceLister,
                   public IItemEventHandlers,
                   public IStandardTextList,
                   public IItemModelBinding,
                   public IItemRedraw,
                   public com::ComObjectRoot {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // The item behind its primary interface (what ISchemaItemBase answers).
    static SchemaItem* fromBase(ISchemaItemBase* base) noexcept { return static_cast<SchemaItem*>(base); }

    // Number of common properties; a class numbers its own from here.
    static constexpr std::int32_t kCommonPropertyCount = 16;
    // Number of picture placement choices (left, top, right, bottom, centre).
    static constexpr std::int32_t kPlacementChoiceCount = 5;

    // --- ISchemaItemBase (primary slots 3 to 8) ------------------------------------
    void getColor(std::int32_t kind, tavo::Color& colour) override;
    void setColor(std::int32_t kind, const tavo::Color& colour) override;
    void getFont(tavo::Font& font) override;
    void setFont(const tavo::Font& font) override;
    void getToolTip(tavo::LocalWString& toolTip) override;
    void setToolTip(const tavo::LocalWString& toolTip) override;

    // --- the item's own virtual operations, in slot order ---------------------------
    ~SchemaItem() override;
    // The title in the schema's main language (ISchemaItem::getTitleText/setTitleText).
    virtual void getTitle(orsa::BasicString& title);
    virtual void setTitle(const orsa::BasicString& title);
    // A colour of a kind resolved to RGB; 0 without a model.
    virtual COLORREF resolveColor(std::int32_t kind);
    // Kept by action and sub-process points; empty and ignored here.
    virtual void getTaskDescription(orsa::BasicString& description);
    virtual void setTaskDescription(const orsa::BasicString& description);
    // The model's style provider (counted), null without one.
    virtual void queryStyleProvider(tavo::InterfacePtr<IUnknown>& provider);
    // The route-point model's run state; 0 for models without one.
    virtual std::int32_t getRunState();
    // Where the tab-order badge goes: the frame (lines: their first segment).
    virtual void getBoundsRect(tavo::Rect& rect);
    // Bit i set: handle i exists; -1 all eight.
    virtual std::int32_t getHandleMask();
    // The square of handle 0..7 around `frame`; returns `square`.
    virtual tavo::Rect& getHandleRect(std::int32_t handle, tavo::Rect& square, const tavo::Rect& frame);
    // The frame as the Left, Top, Width and Height properties see it; lines answer
    // false and change nothing.
    virtual bool getFrameRect(tavo::Rect& rect);
    virtual bool setFrameRect(const tavo::Rect& rect);
    // Always empty.
    virtual void getNullInterface(tavo::InterfacePtr<IUnknown>& object);
    virtual std::int32_t getPictureStretch();
    virtual void setPictureStretch(std::int32_t stretch);
    // The picture through IItemContentLayout (lines have none).
    virtual void getPicture(tavo::TqPicture& picture);
    virtual void setPicture(const tavo::TqPicture& picture);
    // Always empty.
    virtual void getSecondText(orsa::BasicString& text);
    // The model's title or band area for the view scale; empty without a model.
    virtual tavo::Rect& getPartRect(tavo::Rect& area, const ViewScale* scale);
    // The owner edits this item's title in place.
    virtual bool isEditingTitle();

    // --- ISchemaItem ----------------------------------------------------------------
    // Own in every concrete class: hitTestPort, drawDragOutline, setRect,
    // detachLines, collectToolTipAreas.
    void setStyleProvider(IUnknown* provider) override;
    void getStyleProvider(tavo::InterfacePtr<IUnknown>& provider) override;
    tavo::Point& getPortPoint(tavo::Point& point, std::int32_t port, const tavo::Point& reference,
                              bool exact) override;
    std::int32_t getLinePortSide(std::int32_t lineId, std::int32_t endFlag, const tavo::Point& reference) override;
    std::int32_t getSideTowards(const tavo::Point& point) override;
    void collectAttachedLineIds(IdSet& lineIds) override;
    void getBoundsWithLines(tavo::Rect& bounds) override;
    void setSchemaContext(ISchemaContext* context) override;
    void getSchemaContext(tavo::InterfacePtr<ISchemaContext>& context) override;
    bool intersectsRect(pixan::_VDC device, const tavo::Rect& rect) override;
    bool reservedQuery(const tavo::Point& point, double angle, std::int32_t option) override;
    std::int32_t hitTestEx(pixan::_VDC device, const tavo::Point& point, bool& flag) override;
    std::int32_t hitTest(pixan::_VDC device, const tavo::Point& point) override;
    std::int32_t hitTestFrame(pixan::_VDC device, const tavo::Point& point) override;
    HCURSOR getCursor(pixan::_VDC device, const tavo::Point& point) override;
    void getPanOffset(tavo::Point& offset) override;
    void drawOverlay(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& clip, bool lightHandles,
                     bool notSingle) override;
    void drawFreePorts(const ViewScale& scale, pixan::_VDC device) override;
    std::int32_t getSelectionMargin() override;
    void getRect(tavo::Rect& rect) override;
    bool updateCursor(pixan::_VDC device, WPARAM wParam, LPARAM lParam) override;
    std::int32_t getId() override;
    void setId(std::int32_t id) override;
    void resizeBy(const tavo::Point& start, const tavo::Rect& delta) override;
    void getBoundingRect(tavo::Rect& rect) override;
    void remapItemIds(const std::map<std::int32_t, std::int32_t>& newIds) override;
    void attachObject(IUnknown* object, const GUID& kind) override;
    void getTitleText(orsa::BasicString& text) override;
    void setTitleText(const orsa::BasicString& text) override;
    std::int32_t getVAlign() override;  // also IItemContentLayout's
    void setVAlign(std::int32_t align) override;
    void getModel(tavo::InterfacePtr<IUnknown>& model) override;
    void setZOrder(std::int32_t order) override;
    std::int32_t getZOrder() override;
    bool getTitleEditLayout(TitleEditLayout& layout) override;
    void commitTitleEdit(const orsa::BasicString& text) override;
    bool getHAlign(std::int32_t& align) override;
    bool setHAlign(std::int32_t align) override;
    bool canBeDeleted() override;
    bool setName(const orsa::BasicString& name) override;
    const orsa::BasicString& getName() override;
    bool onKeyDown(std::uint32_t key, std::uint32_t flags) override;
    bool onCtrlKeyUp(std::uint32_t key, std::uint32_t flags) override;
    void getCommandStates(std::vector<CommandState>& commands) override;
    bool executeCommand(const tavo::CompositeID& command) override;
    void redrawOwner() override;
    void setTabIndex(std::int32_t index) override;
    std::int32_t getTabIndex() override;
    void drawTabIndexBadge(const ViewScale& scale, pixan::_VDC device, const tavo::Rect& paintRect,
                           bool highlighted) override;
    bool getTransparent() override;
    void setTransparent(bool transparent) override;
    bool getHyperlink() override;
    void setHyperlink(bool hyperlink) override;
    void getEventDescriptor(std::int32_t index, PropertyDescriptor& descriptor) override;
    void setGroupId(std::int32_t group) override;
    std::int32_t getGroupId() override;
    void getMinimumSize(tavo::Size& size) override;
    bool getRotationAngle(double& angle) override;
    bool hitTestShapeHandle(const tavo::Point& point, std::int32_t& handle, bool& flag) override;
    void setOwner(ItemHost* owner) override;

    // --- IItemContentLayout (getPictureValue, setPictureValue own) -----------------
    std::int32_t getHorizontalAlign() override;
    void setHorizontalAlign(std::int32_t align) override;
    std::int32_t getPicturePlacement() override;
    void setPicturePlacement(std::int32_t placement) override;
    std::int32_t getPictureStretchValue() override;
    void setPictureStretchValue(std::int32_t stretch) override;

    // --- IListStreamPersist (getClassId own): an empty list -------------------------
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;

    // --- IFormatTransfer: colours and font (the line's whole transfer) -------------
    void copyFormatTo(IUnknown* carrier, const GUID& format) override;
    void applyFormatFrom(IUnknown* carrier, const GUID& format) override;
    // Colours and font, or the picture, by the format (route points, decorations).
    void copyFormatAndPictureTo(IUnknown* carrier, const GUID& format);
    void applyFormatAndPictureFrom(IUnknown* carrier, const GUID& format);

    // --- IPropertyProvider (getTypeName own): runs the rows of propertyRows() -------
    std::int32_t getPropertyCount() override;
    std::int32_t checkPropertyIndex(std::int32_t index) override;
    void getPropertyDescriptor(std::int32_t index, PaletteRecord& record) override;
    void getPropertyType(std::int32_t index, GUID& type) override;
    void getPropertyValueList(std::int32_t index, IUnknown* editor) override;
    std::int32_t getPropertyAccess(std::int32_t index) override;
    void getPropertyValue(std::int32_t index, tavo::GenericValue& value) override;
    bool setPropertyValue(std::int32_t index, const tavo::GenericValue& value) override;
    void getPropertyNote(tavo::LocalWString& note) override;
    // The rows of the class's property list in index order: the sixteen common ones
    // here; a class with properties of its own lists them after these.
    virtual std::span<const ItemPropertyRow> propertyRows();
    // The sixteen common rows, indices 0 to 15.
    static std::span<const ItemPropertyRow> commonPropertyRows();

    // --- IConnectionPointContainer: the one point for IItemPropertyEvents ----------
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) override;
    HRESULT FindConnectionPoint(const GUID& iid, IConnectionPoint** out) override;

    // --- IComparable, IDifferenceLister: the common parts --------------------------
    bool isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) override;
    void listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context, const tavo::LocaleKeySet& languages,
                         std::vector<DifferenceLine>& lines) override;

    // --- IItemEventHandlers ---------------------------------------------------------
    std::int32_t getEventCount() override;
    void getEventNames(std::int32_t index, StringTriple& names) override;
    orsa::BasicString& getEventHandler(orsa::BasicString& name, std::int32_t index) override;

    // --- IStandardTextList ----------------------------------------------------------
    std::int32_t getCount() override;
    void getText(std::int32_t index, orsa::BasicString& text) override;

    // --- IItemModelBinding ----------------------------------------------------------
    void setModel(IItemModel* model) override;
    void bindTextsToMainLanguage() override;
    void unbindTextsFromMainLanguage() override;
    void getModel(IItemModel** model) override;

    // --- IItemRedraw ----------------------------------------------------------------
    void requestRedraw() override;

    // --- common operations of the classes -------------------------------------------
    // The whole multi-language title, unchanged.
    void getTitleLocal(tavo::LocalWString& title);
    void setTitleLocal(const tavo::LocalWString& title);
    // True without an owner or when the owner shows a flowchart.
    bool isInFlowchartMode();
    // The owner's ISchemaOwner, or null without an owner.
    ISchemaOwner* schemaOwner() const;
    // The main language of the item's schema context; empty without one.
    orsa::BasicString mainLanguage();
    // Makes a palette editor read-only when the owner is read-only or locked.
    void lockEditorIfReadOnly(IUnknown* editor);
    // The other end of the same line is attached here at the same port.
    bool isPortTakenByOtherEnd(std::int32_t port, std::uint32_t lineId, std::int32_t endFlag);
    // The id under which the model keeps the handler of the event at `position` (the
    // index of getEventDescriptor and of IItemEventHandlers); the position itself
    // unless the class numbers its events otherwise.
    virtual std::int32_t eventModelId(std::int32_t position);
    // Event properties of the route-point kinds: none without an owner or in a
    // flowchart. The name accessors take the model id and pass it on unchecked.
    std::int32_t countEventProperties();
    orsa::BasicString& getEventHandlerName(orsa::BasicString& name, std::int32_t modelId);
    void setEventHandlerName(std::int32_t modelId, const orsa::BasicString& name);
    // The model's events interface without a reference of its own, or null.
    IEventHandlersModel* getEventHandlersModel();
    // Appends the text by which the item presents itself in hint areas.
    void getPresentationText(orsa::BasicString& text);
    // The model says the title is in use.
    bool hasTitle();
    // The picture placement choices of the placement editor.
    void fillPlacementChoices(IUnknown* editor);
    void loadPlacementPictures();

    // The connection point for IItemPropertyEvents.
    ConnectionPoint& connectionPoint() noexcept { return connectionPoint_; }
    // The showing control, or null.
    ItemHost* owner() const noexcept { return owner_; }

  protected:
    SchemaItem();

    // The model object as bound (not counted), or null.
    IUnknown* modelObject() const noexcept { return model_; }
    // Interface I of the model, asked afresh; empty without a model or interface.
    template <class I>
    tavo::InterfacePtr<I> modelAs() const {
        return tavo::queryInterface<I>(model_);
    }
    // The model as bound: it was handed over as an IItemModel, so it need not be asked.
    tavo::InterfacePtr<IItemModel> itemModel() const { return tavo::InterfacePtr<IItemModel>(itemModel_); }
    // Tells the owner that the frame, points, ends, title or id changed.
    void noteChanged() {
        if (owner_) owner_->noteItemChanged(this);
    }
    // The owner's records of the lines attached here; none without an owner.
    void collectOwnLines(std::vector<AttachedLine>& lines);
    // Queues every line attached here for the owner's line update; nothing without
    // an owner.
    void markAttachedLinesForUpdate();

    // Images of the placement choices, loaded on first use.
    tavo::InterfacePtr<IUnknown>& placementPicture(std::int32_t index) { return placementPictures_[index]; }
    bool placementPicturesLoaded() const noexcept { return placementPicturesLoaded_; }
    void setPlacementPicturesLoaded() noexcept { placementPicturesLoaded_ = true; }

  private:
    ConnectionPoint connectionPoint_;  // destroyed last: its sinks go after the images
    IUnknown* model_ = nullptr;
    IItemModel* itemModel_ = nullptr;  // the same object as model_
    ItemHost* owner_ = nullptr;
    // Released from the last (centre) to the first (left), as members are destroyed.
    tavo::InterfacePtr<IUnknown> placementPictures_[kPlacementChoiceCount];
    bool placementPicturesLoaded_ = false;
    // The model's name as getName last read it: the text its reference points to.
    orsa::BasicString nameAnswer_;
};

// Rebuilds `text` with every item of the `from` language under `to`; when `to` was
// there already, the later item wins.
void renameLanguageCode(tavo::LocalWString& text, const orsa::BasicString& from, const orsa::BasicString& to);

}  // namespace drafel
