// FlowchartControl: the editor of one schema. It is a form element (ControlBase
// with its window), the undo history of its edits (UndoManager), the owner of the
// items it shows (ItemHost, and ISchemaOwner through a part) and a command target.
//
// It is a façade: what many subjects share (the schema, the items, the selection,
// the current item, the view scale, the history, the modes) lives here, and each
// subject of its own (the drag gesture and the rubber band, the insertion tools,
// tab-order mode, in-place title editing, panning) is an object it holds and hands
// its messages to; editing services reach it through an EditContext. Its own
// operations are spread over files by subject: FlowchartControl.cpp holds the object
// itself (creation, interface map, release and destruction), FlowchartControlParts.cpp
// the interface parts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "com/connection_point.h"
#include "orsa/string.h"
#include "pixan/handles.h"
#include "quent/event_container.h"
#include "schemamodel/schema_incremental_load.h"
#include "schemamodel/schema_interfaces.h"
#include "services/command_handler.h"
#include "services/design_band_source.h"
#include "services/notification_service.h"
#include "services/printable.h"
#include "services/ui_service.h"
#include "services/window_service.h"
#include "tavo/base_values.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "tavo/mutex.h"

#include "control/flowchart/ControlParts.h"
#include "control/flowchart/OptionalPoint.h"
#include "control/flowchart/drag/DragGesture.h"
#include "control/flowchart/drag/RubberBand.h"
#include "control/flowchart/insertion/InsertionTools.h"
#include "control/flowchart/ItemSelection.h"
#include "control/flowchart/itemindex/ItemIndexHolder.h"
#include "control/flowchart/panning/ControlPanningHost.h"
#include "control/flowchart/panning/Panning.h"
#include "control/flowchart/script/ControlFieldScriptHost.h"
#include "control/flowchart/script/FieldScriptContext.h"
#include "control/flowchart/titleedit/ControlTitleEditHost.h"
#include "control/flowchart/titleedit/TitleEditing.h"
#include "control/flowchart/services/ControlEditContext.h"
#include "control/flowchart/services/EditingServices.h"
#include "control/flowchart/services/FormatStateHolder.h"
#include "control/flowchart/services/PrinterSetup.h"
#include "control/flowchart/taborder/TabOrderMode.h"
#include "control/flowchart/routemap/ConnectionRules.h"
#include "control/flowchart/routemap/RouteMapCheck.h"
#include "control/base/ControlBase.h"
#include "interfaces/ISchemaFileSave.h"
#include "interfaces/ISchemaOwner.h"
#include "interfaces/ISchemaViewState.h"
#include "control/undo/UndoManager.h"
#include "control/undo/UndoSnapshotTarget.h"
#include "view/ViewScale.h"
#include "view/WindowMapping.h"
#include "interfaces/ISearchableTexts.h"
#include "foundation/Drawing.h"
#include "foundation/IdSet.h"
#include "foundation/SharedRecords.h"
#include "interfaces/ILineItem.h"
#include "interfaces/ISchemaItem.h"
#include "items/ItemHost.h"
#include "interfaces/ItemInterfaces.h"

namespace drafel {

// The print notification the control listens to.
inline constexpr GUID kPrintNotificationId = com::guid("044277F9-8FF5-48A7-A88F-5F0DCB4C033D");
// The id under which every new item gets the control's style source.
inline constexpr GUID kStyleSourceObjectKind = com::guid("7565FDF9-36F1-48D2-A034-72A5C2FE1A0D");

class FlowchartControl : public com::ComObjectRoot,
                         public ControlBase,
                         public IConnectionPointContainer,
                         public UndoSnapshotTarget,
                         public UndoManager,
                         public IPropertyProvider,
                         public ISchemaFileSave,
                         public IAnimationClient,
                         public IDesignBandSource,
                         public IMessageFilter,
                         public INotificationSink,
                         public ItemHost {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // --- the object's life --------------------------------------------------------------------
    HRESULT finalConstruct();
    // Runs when the last reference goes: unsubscribes, detaches and drops the items.
    void finalRelease();
    ~FlowchartControl() override;
    // Every item loses its owner.
    void detachItems();
    // Tab-index orderings of items for keyboard navigation.
    static bool compareTabIndexLess(ISchemaItem* a, ISchemaItem* b);
    static bool compareTabIndexGreater(ISchemaItem* a, ISchemaItem* b);

    // --- the current schema -------------------------------------------------------------------
    // The schema shown now: the flowchart schema in flowchart mode, else the route map.
    IGraphicalSchema* getCurrentSchema() const;
    void setCurrentSchema(IGraphicalSchema* schema);

    // --- UndoManager: the control knows no child history by id --------------------------
    void findUndoChild(IUndoHistory** out, std::uint32_t childId) override;
    std::uint32_t undoChildId(IUndoHistory*) override { return 3; }

    // --- UndoSnapshotTarget: what a snapshot takes from the control and gives back ------
    void saveState(IListOutStreamHolder& out) override;
    void getSelectedItemIds(std::vector<std::uint32_t>& ids) const override;
    std::uint32_t currentId() const override;
    tavo::Point scrollPosition() const override;
    void restoreState(IListInStreamHolder& in, IMemoryBlock& present) override;
    void checkState(IListInStreamHolder& in) override;
    void selectItemsByIds(const std::vector<std::uint32_t>& ids) override;
    void restoreCurrentId(std::uint32_t id) override;
    void restoreScroll(tavo::Point scroll) override;
    void showRestoredState() override;

    // --- ControlBase overrides ---------------------------------------------------------------
    // In-place title editing: begin an edit, whether one may begin, and the focus back
    // to the open box (always true).
    bool beginEdit() override { return titleEditing.begin(); }
    bool canBeginEdit() override { return titleEditing.canBegin(); }
    bool focusActiveChild(WPARAM) override {
        titleEditing.focusEditor();
        return true;
    }
    bool cancelInteraction(WPARAM wParam) override;
    bool onResized(WPARAM wParam, LPARAM size) override;
    void applyModelContext() override;
    void applyHostStyle() override;
    bool drawAtFullScale(pixan::_VDC device, const tavo::Rect& target, const tavo::Rect& area) override;
    bool drawForPrint(pixan::_VDC device, const tavo::Rect& target, const tavo::Rect& area, std::int32_t page,
                      std::int32_t flags) override;
    bool canRender() override { return true; }
    bool isContentControl() override { return true; }
    void save(IListOutStreamHolder* writer) override;
    void load(IListInStreamHolder* reader) override;
    const GUID& getClassId() override;

    // --- the control's own virtual operations -----------------------------------------------
    // The command dispatcher: mode 0 executes `command` (its list index is the chosen
    // entry), 1 answers whether the command is the control's now, 2 fills `state`.
    virtual bool handleCommand(std::int32_t mode, const CommandInvocation& command, ICommandUIState* state);
    // Draws under the drawing lock; the arguments are drawSchema's.
    virtual bool drawLocked(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& controlRect,
                            const tavo::Rect& areaRect, std::int32_t mode, std::int32_t passA, std::int32_t passB);
    // The one drawing routine: `controlRect` is the whole control and `areaRect` the part
    // to repaint, both in the device's pixels; `mode` is a DrawMode. The last two
    // values are the callers' and are not used. Always true.
    virtual bool drawSchema(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& controlRect,
                            const tavo::Rect& areaRect, std::int32_t mode, std::int32_t passA, std::int32_t passB);

    // --- ItemHost --------------------------------------------------------------------------------
    ISchemaOwner* schemaOwner() override { return &ownerPart; }
    RoutePointServices* routePointServices() override { return &connectionRules; }
    bool isDocumentMode() override { return documentMode; }
    bool isLocked() override { return locked; }
    std::int32_t getEditedItemId() override { return titleEditing.editedItemId(); }
    std::int32_t getCurrentItemId() override { return currentItemId; }
    bool isLineFittingOff() override { return lineFittingOff; }
    bool isTabOrderMode() override { return tabOrder.isOn(); }
    tavo::Point getScrollPos() override { return scrollPos; }
    COLORREF getResolvedBackColor() override;
    pelta::Window* getWindow() override { return this; }
    pixan::_VDC getReferenceDevice() override;
    using ControlBase::redraw;
    void redraw(std::int32_t flag) override;
    void pushUndoSnapshot(const orsa::BasicString& stepName) override;
    void updateCommandState() override;
    void refreshFormatState() override;
    void updateFrameCommands() override;
    void noteSelectedItemChanged() override;
    bool isFlowchartOrDocumentMode() override { return flowchartMode || documentMode; }
    void collectAttachedLines(std::uint32_t itemId, std::vector<AttachedLine>& lines) override;
    tavo::InterfacePtr<ISchemaItem> findItemById(std::int32_t id) override;
    bool isItemSelected(std::uint32_t id) override;
    void removeItemById(std::int32_t id) override;
    void noteItemChanged(ISchemaItem* item) override {
        itemIndex.refresh(item);
        selection.noteIdChanged(item);
    }
    void markLinesForUpdate(const std::vector<std::uint32_t>& lineIds) override;
    void markLinesInRect(const tavo::Rect& rect) override;
    void collectObstacleRects(std::vector<tavo::Rect>& rects, ISchemaItem* begin, ISchemaItem* end,
                              std::int32_t margin) override;
    void collectObstacleRectsMeeting(std::vector<tavo::Rect>& rects, const tavo::Rect& area, ISchemaItem* begin,
                                     ISchemaItem* end, std::int32_t margin) override;
    bool indexesRoutePoints() override { return itemIndex.current(items) != nullptr; }
    void collectOutgoingConnections(std::int32_t itemId, std::vector<std::uint32_t>& lineIds) override;
    std::int32_t hitTestItem(const tavo::Point& point, tavo::InterfacePtr<ISchemaItem>& item, std::uint32_t lineId,
                             std::int32_t endFlag) override;
    void resizeRectByHandle(tavo::Rect& result, const tavo::Point& delta, std::int32_t hitCode,
                            const tavo::Rect& rect, ISchemaItem* item) override;
    bool isGridEnabled() override;
    std::int32_t getGridStepX() override;
    std::int32_t getGridStepY() override;
    void clientToModelPoint(tavo::Point& point) override;
    void modelToDevicePoint(tavo::Point& point) override;
    void modelToDeviceX(std::int32_t& x) override;
    void modelToDeviceY(std::int32_t& y) override;
    bool isPartDragActive() override { return drag.partDrag(); }
    IUnknown* getOwnerMetadata() override { return metadataCache[0].get(); }
    AttributeEditorObjects getAttributeEditorObjects() override {
        return {metadataCache[1].get(), metadataFlags[0], typePictures.get(), ownerTypePictures.get()};
    }
    tavo::InterfacePtr<IUnknown> queryMetadataObject() override;
    std::int32_t getSelectionCount() override { return static_cast<std::int32_t>(selection.size()); }

    // --- the window's own mapping: screen DPI, the zoom in force, the scroll position -----
    WindowMapping windowMapping() const;
    void deviceToModelX(std::int32_t& x) const;
    void deviceToModelY(std::int32_t& y) const;
    void deviceToModelPoint(tavo::Point& point) const;
    void modelToDeviceRect(tavo::Rect& rect) const;
    void deviceToModelRect(tavo::Rect& rect) override;
    void modelToClientPoint(tavo::Point& point) const;
    void modelToClientRect(tavo::Rect& rect) const;
    void clientToModelRect(tavo::Rect& rect) const;

    // --- IConnectionPointContainer -------------------------------------------------------------
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) override;
    HRESULT FindConnectionPoint(const GUID& iid, IConnectionPoint** out) override;

    // --- IPropertyProvider: the schema's own properties ------------------------------------------
    void getTypeName(orsa::BasicString& name) override;
    std::int32_t getPropertyCount() override;
    std::int32_t checkPropertyIndex(std::int32_t index) override;
    void getPropertyDescriptor(std::int32_t index, PaletteRecord& record) override;
    void getPropertyType(std::int32_t index, GUID& type) override;
    void getPropertyValueList(std::int32_t index, IUnknown* editor) override;
    std::int32_t getPropertyAccess(std::int32_t index) override;
    void getPropertyValue(std::int32_t index, tavo::GenericValue& value) override;
    bool setPropertyValue(std::int32_t index, const tavo::GenericValue& value) override;
    void getPropertyNote(tavo::LocalWString& note) override { note = tavo::LocalWString(); }

    // --- ISchemaFileSave, IAnimationClient, IDesignBandSource, IMessageFilter, INotificationSink -
    bool saveToFile(orsa::BasicString& path) override;
    void setAnimationSource(IUnknown* source) override;
    void onAnimationEvent(const AnimationRecord& record) override;
    void onAnimationTick(const AnimationRecord& record) override;
    void getDesignBand(IUnknown** band) override;
    bool preTranslateMessage(const MSG* message) override;
    void onNotify(const GUID& id, std::int32_t argument, IUnknown* data) override;

    // --- window library overrides ------------------------------------------------------------------
    int getBorderStyle() override { return 4; }

    // --- painting ---
    // What a drawing is for: the window's paint, a picture at full scale, a printed page.
    enum DrawMode : std::int32_t { kDrawScreen = 0, kDrawFullScale = 1, kDrawPrint = 2 };
    bool onPaint() override;
    // The items bottom first, as they are painted (each held); the list is cleared first.
    void collectItemsInPaintOrder(std::vector<tavo::InterfacePtr<ISchemaItem>>& ordered);
    // The same order, only the items whose body can touch the model rectangle (all of
    // them while tab-order badges are shown, which reach past an item's body).
    void collectItemsInPaintOrderMeeting(const tavo::Rect& rect, std::vector<tavo::InterfacePtr<ISchemaItem>>& ordered);
    // The same order, only the items the selection holds.
    void collectSelectedItemsInPaintOrder(std::vector<tavo::InterfacePtr<ISchemaItem>>& ordered);
    // The dashed one-pixel strip of the extent border and the page boundaries.
    void fillPatternRect(pixan::_VDC device, const tavo::Rect& rect, COLORREF lineColour, COLORREF backColour);
    // The steps of drawSchema: the items with their marks and badges, and on the screen
    // the extent border and the page boundaries.
    void drawItems(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& areaRect,
                   const tavo::Rect& modelClip, std::int32_t drawMode);
    void drawItemsExtentBorder(pixan::_VDC device, const ViewScale& scale);
    void drawPageBoundaries(pixan::_VDC device, const ViewScale& scale);

    // --- editing services ---
    // The print service's printer device and page grid, which the page boundaries
    // show; null when the module lists no print service.
    PrinterSetup* printerSetup() const { return editingServices.find<PrinterSetup>(); }
    // The format service's state of the selection, which the first paint and select
    // all take again; null when the module lists no format service.
    FormatStateHolder* formatStateHolder() const { return editingServices.find<FormatStateHolder>(); }

    // --- schema binding, stored state and undo snapshots ---
    // Gives a new item the control's style source, schema context and service object.
    void setupNewItem(ISchemaItem* item);
    // Applying a snapshot rebuilds only the elements whose stored form changed and
    // keeps the items of the others, to the state a whole reload gives. Off: every
    // snapshot is applied by loading the whole stored state again, as a stored form
    // is loaded (the reference the incremental apply is held to).
    void setSnapshotsAppliedIncrementally(bool on) noexcept { snapshotsIncremental = on; }
    // Binds the items again after an incremental load of the shown schema: the items
    // of dropped elements leave, the views of the elements made anew join, and the
    // list is ordered as binding the whole schema orders it.
    void bindReloadedItems(const schemamodel::SchemaLoadChanges& changes);
    // Per item, whether its element is one of these ids; the index, when it describes
    // the items, finds them without a walk.
    std::vector<bool> itemsLeaving(const std::vector<std::int32_t>& droppedIds, const ItemIndex* index);
    // Takes the back colour and the z-order mode of the shown schema's view
    // properties, which it gives (null when it has none).
    tavo::InterfacePtr<IViewProperties> adoptViewProperties(IGraphicalSchema& shown);
    // Binds the view of the element at `index` to the control as binding a schema
    // does; gives its z-index, and the item is listed only when that is 0 or more.
    std::int32_t bindSchemaItem(ISchemaItem& item, std::int32_t index, IUnknown* provider);
    // The style source of the items: the form's, else the platform's default (counted).
    tavo::InterfacePtr<IUnknown> itemStyleProvider();
    // The control's stored state. A snapshot being applied keeps the printer settings
    // a print dialog left; only the platform's load of a stored form drops them.
    void saveControlState(IListOutStreamHolder* writer);
    // A load that fails leaves the control as it was: `rollbackState`, when given, holds
    // the present state saved already (the snapshot's swap has it), else one is taken.
    void loadControlState(IListInStreamHolder* reader, bool fromSnapshot, IMemoryBlock* rollbackState = nullptr);
    // Reads a stored schema into the shown one.
    using SchemaLoader = std::function<void(IListInStreamHolder*)>;
    // The load with its schema read by `loadSchema` and bound by `bindSchema`.
    void loadControlStateWith(IListInStreamHolder* reader, bool fromSnapshot, IMemoryBlock* rollbackState,
                              const SchemaLoader& loadSchema, const std::function<void()>& bindSchema);
    void saveEventHandlerMap(IListOutStreamHolder* writer);
    void loadEventHandlerMap(IListInStreamHolder* reader);
    // A stored state read whole before any of it is kept; its schema goes through
    // `loadSchema` (none: passed over), and `schemaLoaded` tells whether it went there.
    struct ReadControlState;
    ReadControlState readControlState(IListInStreamHolder* reader, const SchemaLoader& loadSchema, bool& schemaLoaded);
    // One named step holding a snapshot of the state before the caller's edit.
    void recordUndoStep(const orsa::BasicString& stepName);
    // The same from a snapshot taken earlier, before an edit that began then; nothing
    // without a snapshot.
    void commitPendingSnapshot(UndoRecordPtr snapshot, const orsa::BasicString& stepName);
    // The host context and the document hear of every step, undo and redo.
    void notifyHistoryChanged();
    bool canInsertItems();
    void updateUndoRedoState(ICommandUIState* state);
    void executeUndo();
    void executeRedo();
    void createUndoRecord(UndoRecord** out, std::int32_t kind) override;
    // Operations of other subjects that binding, loading and undo call.
    void setCurrentItem(std::int32_t id);
    void addToSelection(ISchemaItem* item);
    void insertItemAtZIndex(ISchemaItem* item, std::int32_t z);
    void renumberZOrder();
    void updateScrollBars() override;
    void computeScrollRanges(std::int32_t& posX, std::int32_t& pageEndX, std::int32_t& rangeX, std::int32_t& posY,
                             std::int32_t& pageEndY, std::int32_t& rangeY);
    // The selection a run of per-item snapshot calls started with: a run ends when the
    // selection changes, so that a broken run cannot swallow later steps.
    std::vector<ISchemaItem*> snapshotRunSelection;
    // The script's SetSchema: the control shows a copy of the value's schema, owned by
    // the value's owner object, and keeps a value of its own for it. No undo step; the
    // scroll position stays unless the owner object's id changed.
    void setSchemaFromValue(IGraphicalSchemaValue* value);
    // --- end of schema binding, stored state and undo snapshots ---

    // --- selection, current item and script events ---
    // (setCurrentItem and addToSelection are declared with the binding's block.)
    void clearSelection();
    void removeFromSelection(ISchemaItem* item);
    bool isInSelection(ISchemaItem* item) const;
    // The selected items as a set, for tests of many items at once.
    std::unordered_set<ISchemaItem*> selectedItemSet() const;
    // Fires what a mouse press noted and ends the press's deferral; true when
    // something had been noted.
    bool firePendingEvents();
    bool hasSelectedGroupMember(ISchemaItem* item);
    bool isWholeGroupSelected(ISchemaItem* item);
    void selectGroup(std::int32_t groupId);
    void deselectGroup(std::int32_t groupId);
    // One more than the largest group id ever given; 1 when none was.
    std::int32_t nextGroupId();
    // Makes the control the edited element of its form.
    void enterEditState();
    // How a click on an item changes the selection, with the keys held at the press.
    void selectOnLeftClick(ISchemaItem* item, bool shift, bool ctrl);
    void selectOnRightClick(ISchemaItem* item, bool shift, bool ctrl);
    // A press on empty space; true when it emptied a selection.
    bool clearSelectionOnEmptyClick(bool leftButton);
    bool onSetCursor(WPARAM wParam, LPARAM lParam) override;
    void fireSelectionEvent();
    void fireActivateEvent();
    // Sends a script event to the advised sinks; only in mode 1, where the control acts
    // for itself. True when a sink took it.
    bool fireEvent(std::int32_t eventIndex, const std::vector<tavo::Value>& parameters);
    // The same with values the handlers may change and the caller reads back.
    bool fireEvent(std::int32_t eventIndex, std::vector<tavo::Value>& parameters);
    // Whether printing, saving and copying are allowed.
    bool isOutputEnabled();
    void setFocused(bool focused) override;
    // What the form attaches: the schema and style contexts, the service object the
    // items get, the type pictures; every item sees each object too.
    void attachObject(IUnknown* object, const GUID& kind) override;
    // The type pictures of the host and of the object the route map belongs to
    // (counted; the interface {936EFFDE-1F59-4498-816F-8D495E205838} of each).
    tavo::InterfacePtr<IUnknown> typePictures;
    tavo::InterfacePtr<IUnknown> ownerTypePictures;
    // --- end of selection, current item and script events ---

    // --- item lookup, line refitting, deletion and z-order ---
    // (insertItemAtZIndex and renumberZOrder are declared with the binding's block.)
    // The topmost item in paint order whose body touches the model point; with
    // nothing selected a line found there gives way to the line nearest the point.
    tavo::InterfacePtr<ISchemaItem> findItemAtPoint(pixan::_VDC device, const tavo::Point& point);
    tavo::InterfacePtr<ISchemaItem> findNearestLine(const tavo::Point& point);
    // The lines of which findNearestLine picks, in paint order: all of them, or through
    // the item index those that can be the nearest.
    void collectLinesThatCanBeNearest(const tavo::Point& point, std::vector<tavo::InterfacePtr<ISchemaItem>>& ordered);
    // Re-lays the queued lines and, with `adjust`, offers them the shapes near them;
    // then every line with a free end but `exceptLineId` is offered shapes too.
    void updatePendingLines(std::uint32_t exceptLineId, bool adjust) override;
    // Offers a placed or moved item to the lines until one attaches a free end to it.
    void fitLinesAroundItem(ISchemaItem* item);
    // Offers every shape near the line to it.
    void fitLineAroundShapes(ISchemaItem* line);
    // The user's Delete: one undo step; what cannot be deleted stays selected.
    void deleteSelection();
    // One more than the largest z-index of the items; 0 without items.
    std::int32_t nextZIndex();
    // The object the shown schema belongs to, asked of the host context (counted into
    // `out`; null without a host context). Returns `out`.
    IUnknown** getOwnerObject(IUnknown** out);
    // The selection a run of per-item change notices started with: a notice under
    // another selection starts a new run, so that stray notices cannot keep later
    // runs from refreshing.
    std::vector<ISchemaItem*> changeRunSelection;
    // --- end of item lookup, line refitting, deletion and z-order ---

    // --- grid, snapping and scroll ranges ---
    // The grid settings of the schema shown now (its view properties). Without a
    // schema or view properties the getters answer steps of 4, grid on and no grid
    // drawing, and the setters do nothing. A step is kept as entered; getGridStepX and
    // getGridStepY answer at least 1, so that no caller divides by or rounds to a step
    // below 1.
    void getGridStepSize(tavo::Size& step);
    void setGridStepSize(const tavo::Size& step);
    void setGridEnabled(bool enabled);
    std::int32_t getDrawGridMode();
    void setDrawGridMode(std::int32_t mode);
    // Snaps `rect`, the new place of a rectangle that was at `before`: a move keeps the
    // size and rounds the flagged left and top edges, a resize rounds each flagged edge
    // that moved. snapToGridByValue lets `before` and `rect` be one object.
    virtual void snapRectToGrid(const tavo::Rect& before, tavo::Rect& rect, bool snapLeft, bool snapTop,
                                bool snapRight, bool snapBottom);
    virtual void snapToGridByValue(const tavo::Rect& before, tavo::Rect& rect, bool snapLeft, bool snapTop,
                                   bool snapRight, bool snapBottom);
    // Draws the grid for the screen (drawing mode 0) or a full-scale rendering (1);
    // both rectangles are in device pixels of the target.
    void drawGrid(pixan::_VDC device, const ViewScale& scale, const tavo::Rect& paintRect, const tavo::Rect& clipRect,
                  std::int32_t drawingMode);
    // The four grid drawing modes as picture choices of a palette editor (borrowed).
    void loadDrawGridPictures();
    void fillDrawGridChoices(IUnknown* editor);
    // The scroll bars follow the schema's extent (computeScrollRanges, in model units,
    // and updateScrollBars are declared with the binding's block).
    // One auto-scroll tick of a drag at a client point, in device pixels.
    void computeAutoScrollStep(tavo::Point& step, const tavo::Point& clientPoint, bool& outside);

    // --- timers, gesture cancel and status texts ---
    // The timers go to the subjects that run them: the title edit's click wait, the
    // pan tick; any other to the base.
    bool onTimer(UINT_PTR id, LPARAM lParam) override;
    // The status texts of the selection's place ("12, 40") and size ("80 x 60").
    void updatePositionStatus(ICommandUIState* state);
    void updateSizeStatus(ICommandUIState* state);
    // Live bounds of a drag or keyboard move; the changed status commands are refreshed.
    void setStatusBounds(std::int32_t unused, const tavo::Rect& bounds, bool positionChanged, bool sizeChanged);
    // The bounds of the selection: its shapes, or its lines when it holds only lines.
    void updateSelectionBounds();
    // Gesture ends that cancelInteraction runs.
    void endKeyboardMove();
    // --- end of timers, gesture cancel and status texts ---

    // --- command dispatch ---
    // The gates of command families: an editable control (its host mode is not 0, or it
    // is being edited in its form) and a blocked one (no schema, read-only, locked).
    bool isCommandEditable();
    bool isCommandBlocked();
    // Commands the dispatcher carries out itself.
    void selectAllItems();
    void executeZoomCommand(const CommandInvocation& command);
    void updateZoomCommandState(ICommandUIState* state);
    void togglePageLayout();
    void toggleGrid();
    void executeItemCommand(const CommandInvocation& command);
    void updateItemCommandState(ICommandUIState* state);
    // Properties (260): the palette shows itself with the selection's properties.
    void showPropertiesCommand();
    // The state of delete (51), properties (260) and command 271.
    void updateClipboardCommandState(ICommandUIState& state);
    // The context menu: a band of the entries collectContextCommands lists.
    void getContextCommandBand(IUnknown** band, std::int32_t unused) override;
    // Becoming the form's active element refreshes the palette from the selection.
    void setActive(bool active) override;
    // A transparency change is an undo step unless the host edits the form (mode 0);
    // the change is announced as properties 1 and 9.
    void setTransparent(bool value) override;
    // Both flags of the pair are set for the flowchart control.
    void getFlagPair(bool& first, bool& second) override { first = second = true; }
    void collectContextCommands(std::vector<CommandState>& entries);
    // Operations of other subjects the dispatcher routes to.
    LRESULT handleKeyDown(UINT message, WPARAM key, LPARAM keyData, BOOL& handled);
    // --- end of command dispatch ---

    // --- find and replace ---
    // Makes the search provider when there is none (a failed try is tried again at the
    // next call) and binds it again whenever the control shows another schema than at
    // the last binding, so that a search walks the schema on the screen.
    void ensureSearchProvider();
    // A mouse button went down on the control: the service that keeps the find state
    // forgets the current match.
    void resetSearch();

    // --- event procedures and the configuration ---
    // The non-empty procedure names of the selected items' event handlers, in
    // selection order and then event order; equal names are all kept.
    void collectSelectedProcedureNames(std::vector<orsa::BasicString>& names);
    // The go-to-procedure list (own 20): its size when the platform asks for the list,
    // else one entry, enabled when the configuration can open it. Nothing in
    // flowchart mode, which lists no entries.
    void updateGoToProcedureState(ICommandUIState& state);
    // Opens the named procedure through the configuration support.
    void goToProcedure(const orsa::BasicString& name);
    // The entry chosen from the list as last offered; an index outside it is ignored.
    void goToListedProcedure(std::int32_t index);
    // Command 271: the selected elements and the connections leaving them go to the
    // configuration support.
    void passSelectionToConfiguration();

    // --- keyboard handling, keyboard navigation and item hints ---
    // (handleKeyDown is declared with the command dispatch, endKeyboardMove with the
    // gesture ends.) Both key handlers answer 0 for a consumed key; a key passed on
    // answers 1 with `handled` cleared.
    LRESULT handleKeyUp(UINT message, WPARAM key, LPARAM keyData, BOOL& handled);
    // Adds to the scroll position (model units), never below 0, then the scroll bars
    // and a redraw; the scroll-bar update keeps the position in range.
    void scrollBy(std::int32_t dx, std::int32_t dy);
    // Centres the view on focusMarkRect along each axis it lies wholly outside of,
    // then forgets the rectangle. Nothing while it is empty.
    void scrollPendingRectIntoView();
    // One arrow-key step of `rect`: a move, or with Shift a resize of the right or
    // bottom edge. False for a key that is not an arrow.
    bool computeKeyboardStep(UINT key, tavo::Rect& rect, bool apply);
    bool selectionContainsLine();
    // The largest minimum width and height of the selected items; 0 x 0 for a lone line.
    void getSelectionMinimumSize(tavo::Size& size);
    // Copies the selection by `offset` (model units) as one step.
    virtual void duplicateSelection(const tavo::Point& offset);
    // The item after (or, `backward`, before) the current one in tab order, of each
    // group only its leader; `wrapped` when the walk started again at the other end.
    // Only called while the item list is not empty.
    virtual void selectAdjacentItem(tavo::InterfacePtr<ISchemaItem>& out, bool backward, bool& wrapped);
    // The member of the group with the lowest tab index; null for group 0 or none.
    tavo::InterfacePtr<ISchemaItem> findGroupLeader(std::int32_t groupId);
    // Message 0x700: the items' hint areas in paint order go to the platform's hint
    // display (none while a title is edited); its answer is the result.
    bool onShowItemHints();
    // Asks the platform to refresh the command state of the control's window.
    void refreshWindowCommandState();
    // One arrow-key step of the keyboard move (the last rule of handleKeyDown).
    LRESULT stepKeyboardMove(UINT key, BOOL& handled);
    // Selects the item with its whole group (the item stays current).
    void selectItemOrGroup(ISchemaItem* item);
    // Brings the item a key walked to into view and reports the new selection.
    void showPendingItem(ISchemaItem* item);
    // Repaints the window where the keyboard copy outline (focusMarkRect) lies.
    void redrawCopyOutline();
    // The item after (before) `from` in tab order; from the front without one.
    tavo::InterfacePtr<ISchemaItem> adjacentInTabOrder(ISchemaItem* from, bool backward, bool& wrapped);
    // Tab and Shift+Tab of the pre-translation; true when the key was taken.
    bool tabToAdjacentItem(bool backward);
    // Tab ran past the last item and emptied the selection: the next Tab leaves the
    // control.
    bool tabWrapped = false;
    // The drag subjects' placement of a moved rectangle, which the keyboard moves
    // use too.
    void clampAndSnapRect(const tavo::Rect& before, tavo::Rect& rect) override;
    // --- end of keyboard handling, keyboard navigation and item hints ---

    // --- mouse gestures and window messages ---
    // The control's message map in front of the base's hook (map id 0 only).
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override;
    // The press handlers of the map answer 0, or 1 when the press fired deferred events.
    LRESULT onLButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT onRButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // The window library's own press entry leads to the map's handler.
    bool onLButtonDown(WPARAM wParam, LPARAM lParam) override;
    bool onMouseMove(WPARAM wParam, LPARAM lParam) override;
    bool onLButtonUp(WPARAM wParam, LPARAM lParam) override;
    bool onLButtonDblClk(WPARAM wParam, LPARAM lParam) override;
    LRESULT onMouseWheel(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    // WM_CAPTURECHANGED: panning stops; a band ends unless the control keeps the pointer.
    void onCaptureChanged(LPARAM newHolder);
    void onAttachedHWND(bool attached) override;
    void queryGestureConfig(const POINT& screenPoint, pelta::GestureConfig& config) override;
    bool onGesture(pelta::IGesture* gesture) override;
    // The frame selection of a finished rubber band.
    void selectItemsInRect(const tavo::Rect& clientRect);
    // --- end of mouse gestures and window messages ---

    // --- new items, rubber band, drag feedback and selection queries ---
    // (selectItemsInRect is declared with the mouse gestures.) One connection line
    // leaving `port` of the item `beginItemId`, laid out later; the caller records the
    // undo step.
    void createConnectionLine(std::int32_t beginItemId, const tavo::Rect& rect, std::int32_t port,
                              const orsa::BasicString& title) override;
    // A new element of the shown schema and its view (null, and no element left
    // behind, when either cannot be made).
    tavo::InterfacePtr<ISchemaItem> createElementView(std::int32_t kind, std::int32_t flag);
    std::int32_t designAliasOfContext();
    // The next z-index for the item, and its place in `items`.
    void placeAtTop(ISchemaItem* item);
    // A model point rounded to the nearest grid multiple while the grid is on.
    tavo::Point snapPointToGrid(const tavo::Point& model);
    // Counting questions about the selection; they change nothing.
    std::int32_t countSelectedShapes();
    std::int32_t countSelectedNonConnectionItems();
    std::int32_t countSelectedBranchExits();
    bool isSingleLineSelected();
    // 1 when the selection holds a line or a route point, else 0.
    std::int32_t selectionHasLineOrRoutePoint();
    // kinds: 0 empty, 1 only decorations, 2 no decoration, 3 both; rotation: 1 the
    // decorations' angles differ, 2 they agree on an angle other than 0, else 0.
    void classifySelectionRotation(std::int32_t& kinds, std::int32_t& rotation);
    // The form's edit state, where the base lets it change: editing refreshes the
    // palette, anything else empties the selection and tells the control's site.
    void setEditState(std::int32_t state) override;
    // Writes the shown schema to its remembered file, or asks for one when told to or
    // when none is remembered; false when nothing was saved (the saving subject
    // builds it).
    bool saveSchemaToFile(bool askForPath);
    // --- end of new items, rubber band, drag feedback and selection queries ---

    // --- moving, resizing and copying the selection ---
    // (resizeRectByHandle is the ItemHost one; clampAndSnapRect is declared with its
    // callers; the drag gesture applies a drag and copies the selection.) A value
    // rounded up to a multiple of that axis's grid step while the grid is on; unchanged
    // when it is off or already a multiple.
    std::int32_t roundUpToGridStepX(std::int32_t value);
    std::int32_t roundUpToGridStepY(std::int32_t value);
    // Scrolls by model units; refused while a title is edited or a band is drawn.
    bool scrollWindow(int dx, int dy) override;
    // --- end of moving, resizing and copying the selection ---

    // The parts, for the host and for tests.
    ISchemaOwner& owner() noexcept { return ownerPart; }

  protected:
    friend class OwnerPart;
    friend class ViewStatePart;
    friend class CommandHandlerPart;
    friend class SearchablePart;
    friend class EventContainerPart;
    friend class PrintablePart;
    friend class StandardTextsPart;
    friend class ControlPropertyRows;  // its property rows set the border colour and announce changes

    FlowchartControl();
    FlowchartControl(const FlowchartControl&) = delete;
    FlowchartControl& operator=(const FlowchartControl&) = delete;

  public:
    // --- interface parts ----------------------------------------------------------------------------
    OwnerPart ownerPart{*this};
    ViewStatePart viewStatePart{*this};
    CommandHandlerPart commandHandlerPart{*this};
    SearchablePart searchablePart{*this};
    EventContainerPart eventContainerPart{*this};
    PrintablePart printablePart{*this};
    StandardTextsPart standardTextsPart{*this};
    DrawingLockPart drawingLock{*this};
    ValuePart valuePart{*this};
    SelectionPart selectionPart{*this};  // --- selection by ids for outside drivers ---
    ItemUndoPart itemUndoPart{*this};
    // The handler objects the form binds to the field's events, by event id.
    std::map<std::uint32_t, tavo::InterfacePtr<IUnknown>> eventHandlers;

    // --- own fields, in declaration order -------------------------------------------------------
    std::vector<tavo::InterfacePtr<ISchemaItem>> items;
    ItemSelection selection;
    // --- the drag gesture and the rubber band ---
    DragGesture drag{*this};
    RubberBand rubberBand{*this};
    InsertionTools insertion{*this};
    IdSet pendingLines;
    // The index of the items: their ids, attached lines and bounds, kept between edits.
    ItemIndexHolder itemIndex;
    tavo::Point scrollPos{};
    std::int32_t currentItemId = -1;
    bool keyboardDragMode = false;
    tavo::Point keyboardDragOffset{};
    bool focusMarkShown = false;
    bool focusMarkKeyFlag = false;
    tavo::Rect focusMarkRect{};
    tavo::InterfacePtr<IUnknown> styleSource;
    std::int32_t snapshotCounter = 0;
    std::int32_t changeCounter = 0;
    bool itemCursorShown = false;
    std::array<tavo::InterfacePtr<IUnknown>, 4> gridModePictures;
    // --- grid, snapping and scroll ranges ---
    bool gridModePicturesLoaded = false;
    bool fittingLines = false;
    bool refittingLines = false;
    bool lineFittingOff = false;
    bool connectionRuleFailed = false;
    std::vector<std::uint32_t> inspectorIds;
    tavo::Rect selectionBounds{};
    std::uint8_t formatFlagsByte = 0;
    std::uint16_t formatFlagsWord = 0;
    std::int32_t zoomNumerator = 100;
    std::int32_t zoomDenominator = 100;
    IGraphicalSchema* schema = nullptr;  // not counted: the host owns it
    tavo::InterfacePtr<IGraphicalSchema> flowchartSchema;
    IUnknown* metadataObject = nullptr;         // not counted
    ISchemaHostContext* hostContext = nullptr;  // not counted
    ISchemaDocumentLink* documentLink = nullptr;  // not counted
    std::array<tavo::InterfacePtr<IUnknown>, 4> metadataCache;
    tavo::InterfacePtr<IGraphicalSchemaValue> schemaValue;
    std::array<tavo::InterfacePtr<IUnknown>, 4> moduleContextCache;
    orsa::BasicString defaultFileName;
    orsa::BasicString schemaFileName;
    bool checkingSchema = false;
    bool readOnly = false;  // the script property; ControlBase::readOnly is the form's
    bool documentMode = false;
    std::vector<orsa::BasicString> procedureNames;
    bool showNewItemProperties = false;
    pixan::HBRUSH gridPatternBrush;
    bool editorTabPressed = false;
    TabOrderMode tabOrder{*this};
    // --- the route map's connection rules and its check ---
    ConnectionRules connectionRules{*this};
    RouteMapCheck routeMapCheck{*this};
    tavo::InterfacePtr<IUnknown> searchProvider;
    // The schema the provider was last bound to.
    tavo::InterfacePtr<IGraphicalSchema> searchSchema;
    bool showPageBreaks = false;
    tavo::Size itemsExtent{};
    bool showItemsExtent = false;
    bool flowchartMode = true;
    std::int32_t zOrderMode = 1;
    IdSet usedGroupIds;
    bool snapshotsIncremental = true;
    std::int32_t useOutput = 0;
    bool suppressEvents = false;
    bool suppressSelectionEvent = false;
    bool inMouseGesture = false;
    bool pendingActivate = false;
    bool pendingSelection = false;
    // --- painting --- a screen context, made at the first use and kept for the control's
    // life; items measure and hit-test on it outside painting.
    std::unique_ptr<DisplayContext> referenceDevice;
    bool schemaPropertiesOnEmptySelection = false;
    bool schemaPropertiesOnFocusOnly = false;
    std::array<bool, 2> metadataFlags{};
    // --- subjects of the control's own --- in-place title editing and middle-button
    // panning, each over what it may use of the control.
    ControlTitleEditHost titleEditHost{*this};
    TitleEditing titleEditing{titleEditHost};
    ControlPanningHost panningHost{*this};
    Panning panning{panningHost};
    // --- the field's script members --- its own and those of the held schema value.
    ControlFieldScriptHost fieldScriptHost{*this};
    FieldScriptContext fieldScript{fieldScriptHost};
    // --- editing services --- what they may use of the control, and the services the
    // module lists, made over it. Declared last: they go before every other field.
    ControlEditContext editContext{*this};
    EditingServices editingServices{editContext};

  private:
    // Construction steps that call the platform.
    void createOwnSchema();
    void attachSchemaExtension();
    void createGridPatternBrush();
};

}  // namespace drafel
