// ActionPointItem: the band and its drag, the task description, the addressing
// attributes as properties between the route point's and the events, their check on
// refresh and their part in a comparison, and the stored form {{}, 3}.
#include "routepoints/ActionPointItem.h"

#include <vector>

#include "gdi/virtual_gdi.h"
#include "pelta/base_window.h"
#include "schemamodel/schema_interfaces.h"
#include "services/settings_storage.h"
#include "win/muldiv.h"
#include "win/user.h"
#include "win/window_constants.h"

#include "foundation/ComUtilities.h"
#include "foundation/ConfigurationSupport.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ISchemaOwner.h"
#include "items/Cursors.h"
#include "items/VersionedItemState.h"
#include "routepoints/ActionPointBand.h"
#include "routepoints/AttributeEditorSetup.h"
#include "routepoints/RoutePointKindShared.h"
#include "routepoints/SwitchPointLayout.h"

namespace drafel {

namespace {

// An attribute's value type is the support class's id while that class can be made.
constexpr GUID kActionPointSupportClass = com::guid("34E531F2-AD98-4496-AD0C-CA5F0D211741");
constexpr GUID kAttributeFallbackType = com::guid("381ED624-9217-4E63-85DB-C4C3CB87DAAE");
constexpr const char16_t* kRunModeSetting = u"ConfigEdit/ForRunMode";
constexpr std::int32_t kAttributeRecordPercent = 100;

// The configuration is edited for running: a missing or non-numeric setting is 0.
bool editedForRunning() {
    // Nothing is cached here: each call asks the storage again, so getPropertyAccess follows the
    // setting as it stands at that moment. Without a settings storage the answer is false.
    ISettingsStorage* settings = getSettingsStorage();
    if (!settings) return false;
    const tavo::Value value = settings->getSetting(kRunModeSetting);
    return value.isNumber() && value.getNumber() != 0.0;
}

// Finds out by really creating the object: no current process, a failed creation or a null result
// all count as absent. The object made for the test is released on return.
bool actionPointSupportExists() {
    TIKO_Process* process = tavo::current_process();
    if (!process) return false;
    tavo::InterfacePtr<IActionPointSupport> support;
    return process->createObject(kActionPointSupportClass, IActionPointSupport::iid, support.putVoid()) && support;
}

}  // namespace

const com::InterfaceEntry* ActionPointItem::interfaceMap() {
    // Built once and shared by all action points. The interfaces added by this class stand ahead
    // of the chain to RoutePointItem, and the end mark has to stay last.
    static const com::InterfaceEntry map[] = {com::entry<ActionPointItem, IActionPointCategory>(),
                                              com::entry<ActionPointItem, IActionPointItem>(),
                                              com::entry<ActionPointItem, IItemPartPress>(),
                                              com::chain<ActionPointItem, RoutePointItem>(), com::endOfMap()};
    return map;
}

// --- the band ---------------------------------------------------------------------------------

bool ActionPointItem::hitTestBand(std::int32_t x, std::int32_t y) {
    // A hidden band is never hit, which also turns off the press, the band drag and the cursor, as
    // they all ask here. The point is in model units. With the top at 100 and a band height of 40
    // the edge is at 140, so y from 135 to 144 hits and 145 does not.
    if (!isBandVisible()) return false;
    tavo::Rect bounds{};
    getRect(bounds);
    return hitsBandEdge(bounds, getBandHeight(), {x, y});
}

PartPress ActionPointItem::pressPart(const tavo::Point& modelPoint) {
    return hitTestBand(modelPoint.x, modelPoint.y) ? PartPress::dragsPart : PartPress::none;
}

// Both conditions are needed: the host only knows that some part is being dragged, and the hit
// test ties that drag to this item's band. The test uses the stored band height, so the point has
// to lie near the edge as it was before the drag.
bool ActionPointItem::isDraggingBandAt(const tavo::Point& point) {
    ItemHost* host = owner();
    return host && host->isPartDragActive() && hitTestBand(point.x, point.y);
}

void ActionPointItem::computeDragRect(const tavo::Point& delta, std::int32_t handle, tavo::Rect& rect,
                                      tavo::Rect& second) {
    // Without a part drag this is an ordinary resize by the handle, and both rectangles come out
    // the same. Without a host nothing can be resized, so both are the item's present bounds.
    ItemHost* host = owner();
    if (!host || !host->isPartDragActive()) {
        tavo::Rect bounds{};
        getRect(bounds);
        if (host) host->resizeRectByHandle(rect, delta, handle, bounds, this);
        else rect = bounds;
        second = rect;
        return;
    }
    // On entry rect gives the item's height for the limits. With height 200, band 40, border width
    // 1 and a drag of 30, half is 1, the limits are 10 and 188, and moved is 70, so rect shifts
    // down by 30. A drag of 300 stops at 188, a shift of 148. Only the vertical shift is limited;
    // delta.x passes through.
    const std::int32_t height = getBandHeight();
    const std::int32_t moved = draggedBandHeight(height, delta.y, borderLineWidth(*this), rect.bottom - rect.top);
    rect = rect.offsetBy({delta.x, moved - height});
    // The second rectangle is no place on the schema here: its bottom alone carries the new band
    // height.
    second = {0, 0, 0, moved};
}

// In a band drag only delta.top counts, as the change in band height, and the item's rectangle
// stays as it is. It is added without a limit; the limits are applied in computeDragRect.
// Otherwise each side moves by its own delta. The start point must be in model units, as the band
// is hit-tested with it.
void ActionPointItem::resizeBy(const tavo::Point& start, const tavo::Rect& delta) {
    if (isDraggingBandAt(start)) return setBandHeight(getBandHeight() + delta.top);
    tavo::Rect bounds{};
    getRect(bounds);
    setRect({bounds.left + delta.left, bounds.top + delta.top, bounds.right + delta.right,
             bounds.bottom + delta.bottom});
}

// While the band is dragged its new edge is drawn as one dotted line.
void ActionPointItem::drawDragOutline(const ViewScale& scale, pixan::_VDC device, const tavo::Point& position,
                                      const tavo::Rect& offset) {
    // The position arrives in client coordinates and has to be converted before the hit test. With
    // no host, no drawing interface or no band drag, the route point draws its usual outline.
    ItemHost* host = owner();
    tavo::Point model = position;
    if (host) host->clientToModelPoint(model);
    IVirtualGdi* gdi = moduleVirtualGdi;
    if (!gdi || !isDraggingBandAt(model)) return RoutePointItem::drawDragOutline(scale, device, position, offset);
    tavo::Rect bounds{};
    getRect(bounds);
    // The bottom of this rectangle is the new band edge in model units, so scaling the rectangle
    // gives both the line's ends and its height in device units.
    tavo::Rect edge{bounds.left, bounds.top, bounds.right, bounds.top + getBandHeight() + offset.top};
    scale.toDeviceRect(edge);
    // Places the line just below the border line drawn at the edge. A border of 3 gives half = 2,
    // so the offset is 3 units, which at a scale of 200 percent becomes 6.
    const std::int32_t half = (borderLineWidth(*this) + 1) / 2;
    const std::int32_t y = edge.bottom + MulDiv(half + 1, lengthScalePercent(scale), 100);
    const pixan::HPEN pen = gdi->createPen(PS_DOT, 0, 0);
    const pixan::HGDIOBJ previous = gdi->selectObject(device, pen);
    // In XOR mode drawing the same line a second time restores the pixels beneath, so the outline
    // can be moved without repainting the schema.
    const int previousMix = gdi->setROP2(device, R2_XORPEN);
    gdi->moveToEx(device, edge.left, y, nullptr);
    gdi->lineTo(device, edge.right, y);
    // The mix mode and the previous pen go back before the pen is deleted, because a pen still
    // selected into a device must not be deleted.
    gdi->setROP2(device, previousMix);
    gdi->selectObject(device, previous);
    gdi->deleteObject(pen);
}

// Over the band's edge the pointer shows the edge moves up and down (anywhere when
// the schema is read-only).
bool ActionPointItem::updateCursor(pixan::_VDC device, WPARAM wParam, LPARAM lParam) {
    ItemHost* host = owner();
    if (!host) return RoutePointItem::updateCursor(device, wParam, lParam);
    // The pointer goes through three systems in this order: screen, client of the host's window,
    // then model units, which hitTestBand expects.
    POINT pointer{};
    GetCursorPos(&pointer);
    if (pelta::BaseWindow* window = host->getWindow()) window->ScreenToClient(&pointer);
    tavo::Point point{pointer.x, pointer.y};
    host->clientToModelPoint(point);
    const std::int32_t selected = host->getSelectionCount();
    // The band offers itself only when nothing is selected or this item is the sole selection;
    // with several items selected the route point decides on the cursor.
    const bool mine = selected == 0 || (selected == 1 && host->isItemSelected(static_cast<std::uint32_t>(getId())));
    if (!mine || !hitTestBand(point.x, point.y)) return RoutePointItem::updateCursor(device, wParam, lParam);
    ISchemaOwner* schema = schemaOwner();
    const bool readOnly = schema && schema->isReadOnly();
    if (HCURSOR cursor = loadStandardCursor(readOnly ? IDC_SIZEALL : IDC_SIZENS)) SetCursor(cursor);
    // The message counts as handled even if the cursor could not be loaded, in which case the
    // pointer is left as it was.
    return true;
}

// --- the task and the model --------------------------------------------------------------------

void ActionPointItem::getTaskDescription(orsa::BasicString& text) {
    // Cleared first, so a model without addressing data yields an empty text and not what the
    // caller passed in.
    text = orsa::BasicString();
    if (auto addressing = addressingModel()) addressing->getTaskDescription(text);
}

void ActionPointItem::setTaskDescription(const orsa::BasicString& text) {
    if (auto addressing = addressingModel()) addressing->setTaskDescription(text);
}

void ActionPointItem::setModel(IItemModel* model) {
    // The base class takes the model first, because refresh() reads the addressing data through
    // it.
    RoutePointItem::setModel(model);
    refresh();
}

// The item keeps no context of its own but passes it to its model; without a model the call has no
// effect.
void ActionPointItem::setSchemaContext(ISchemaContext* context) {
    if (auto model = itemModel()) model->setSchemaContext(context);
}

// Only exactly one support class can confirm a value: with none or several the
// values are left as they are, as the comparison leaves them uncompared.
void ActionPointItem::refresh() {
    // Done ahead of the conditions below, so it also happens without addressing data or a support
    // class.
    setRouteValue12(0);
    auto addressing = addressingModel();
    auto support = soleConfigurationSupport();
    if (addressing && support) {
        ItemHost* host = owner();
        IUnknown* metadata = host ? host->getOwnerMetadata() : nullptr;
        // Each attribute is checked against every type its pattern allows, with the same found
        // flag passed from one type to the next. The id and value are read anew for each type, so
        // each check starts from the stored value.
        for (std::int32_t i = 0, n = attributeCount(); i < n; ++i) {
            tavo::TypeDomainPattern pattern;
            addressing->getAttributeTypePattern(i, pattern);
            bool found = false;
            for (const GUID& type : pattern.types) {
                GUID id{};
                addressing->getAttributeId(id, i);
                tavo::Value value;
                addressing->getValueByAttributeId(id, value);
                support->checkAddressingValue(value, found, metadata, type);
            }
            // A value that no type confirmed is replaced by an empty one. An attribute whose
            // pattern lists no types is never confirmed, so it is emptied as well.
            if (!found) addressing->setAttributeValue(i, tavo::Value());
        }
    }
    redrawOwner();
}

// The shared format and picture are copied first, then whatever the model adds if it supports
// format transfer. applyFormatFrom keeps the same order.
void ActionPointItem::copyFormatTo(IUnknown* carrier, const GUID& format) {
    copyFormatAndPictureTo(carrier, format);
    if (auto own = modelAs<IFormatTransfer>()) own->copyFormatTo(carrier, format);
}

void ActionPointItem::applyFormatFrom(IUnknown* carrier, const GUID& format) {
    applyFormatAndPictureFrom(carrier, format);
    if (auto own = modelAs<IFormatTransfer>()) own->applyFormatFrom(carrier, format);
}

void ActionPointItem::save(IListOutStreamHolder* writer) { saveVersionedItemState(writer->getStream(), kStoredVersion); }

void ActionPointItem::load(IListInStreamHolder* reader) { loadVersionedItemState(reader->getStream()); }

const RoutePointEventTable* ActionPointItem::eventTable() { return routePointEventTable(kActionPointKind); }

// --- properties ------------------------------------------------------------------------------------

bool ActionPointItem::forEachAttributeValuePair(
    IAddressingModel& own, IAddressingModel& theirs,
    const std::function<bool(const tavo::Value&, const tavo::Value&)>& visit) {
    // Pairs are matched by attribute id, not by position, so the other model may list its
    // attributes in another order. The count comes from this item, so own must be its own model,
    // and attributes known only to the other side are not visited. The walk stops at the first
    // pair for which visit returns false.
    for (std::int32_t i = 0, n = attributeCount(); i < n; ++i) {
        GUID id{};
        own.getAttributeId(id, i);
        tavo::Value mine, yours;
        own.getValueByAttributeId(id, mine);
        theirs.getValueByAttributeId(id, yours);
        if (!visit(mine, yours)) return false;
    }
    return true;
}

// Zero without addressing data, which leaves the item with no attribute properties at all.
std::int32_t ActionPointItem::attributeCount() {
    auto addressing = addressingModel();
    return addressing ? addressing->getAttributeCount(0) : 0;
}

std::int32_t ActionPointItem::attributeOf(std::int32_t index) {
    // Attributes follow directly after the fixed properties. With three attributes, kPropertyCount
    // gives 0, kPropertyCount + 2 gives 2 and kPropertyCount + 3 gives -1. The callers take -1 as
    // a sign to leave the index to the route point.
    const std::int32_t attribute = index - kPropertyCount;
    return attribute >= 0 && attribute < attributeCount() ? attribute : -1;
}

void ActionPointItem::getTypeName(orsa::BasicString& name) { name = loadModuleText("IDS_CMD_ACTION_POINT"); }

void ActionPointItem::getPropertyDescriptor(std::int32_t index, PaletteRecord& record) {
    const std::int32_t attribute = attributeOf(index);
    if (attribute < 0) return RoutePointItem::getPropertyDescriptor(index, record);
    orsa::BasicString name;
    if (auto addressing = addressingModel()) addressing->getAttributeName(name, attribute);
    record.title = name;
    record.description = name;
    record.category = loadModuleText("IDS_PROP_CATEGORY_ADDRESSING");
    record.kind = 2;
    record.defaultValue = tavo::Value(orsa::BasicString());
    record.percent = kAttributeRecordPercent;
}

void ActionPointItem::getPropertyType(std::int32_t index, GUID& type) {
    if (attributeOf(index) < 0) return RoutePointItem::getPropertyType(index, type);
    type = actionPointSupportExists() ? kActionPointSupportClass : kAttributeFallbackType;
}

void ActionPointItem::getPropertyValueList(std::int32_t index, IUnknown* editor) {
    const std::int32_t attribute = attributeOf(index);
    if (attribute < 0) return RoutePointItem::getPropertyValueList(index, editor);
    tavo::TypeDomainPattern pattern;
    if (auto addressing = addressingModel()) addressing->getAttributeTypePattern(attribute, pattern);
    tavo::InterfacePtr<ISchemaContext> context;
    getSchemaContext(context);
    prepareAttributeEditor(editor, pattern, owner(), context.get());
    // Locked after the editor has been prepared, so that a read-only state is applied to the
    // finished editor.
    lockEditorIfReadOnly(editor);
}

// The attributes and events are offered outside a flowchart; the two interactive
// events only while the configuration is edited for running.
std::int32_t ActionPointItem::getPropertyAccess(std::int32_t index) {
    // The fixed properties keep the route point's rules; everything below concerns attributes and
    // events.
    if (index < kPropertyCount) return RoutePointItem::getPropertyAccess(index);
    ItemHost* host = owner();
    if (!host || isInFlowchartMode()) return kPropertyHidden;
    const std::int32_t position = eventPositionOf(index);
    if ((position == kFirstInteractiveEvent || position == kSecondInteractiveEvent) && !editedForRunning())
        return kPropertyHidden;
    // A negative position means the index is no event; if it is no attribute either, there is
    // nothing behind it to show.
    if (position < 0 && attributeOf(index) < 0) return kPropertyHidden;
    return host->isDocumentMode() ? kPropertyEditable : kPropertyShown;
}

void ActionPointItem::getPropertyValue(std::int32_t index, tavo::GenericValue& value) {
    const std::int32_t attribute = attributeOf(index);
    if (attribute < 0) return RoutePointItem::getPropertyValue(index, value);
    tavo::Value stored;
    if (auto addressing = addressingModel()) addressing->getAttributeValue(stored, attribute, true);
    value.assign(stored);
}

bool ActionPointItem::setPropertyValue(std::int32_t index, const tavo::GenericValue& value) {
    const std::int32_t attribute = attributeOf(index);
    if (attribute < 0) return RoutePointItem::setPropertyValue(index, value);
    ItemHost* host = owner();
    // Taken before the value changes, so that undo returns to the old one.
    if (host) host->pushUndoSnapshot(loadModuleText("IDS_UNDO_CHANGE_ADDR_ATTR"));
    if (auto addressing = addressingModel()) {
        addressing->setAttributeValue(attribute, value.value());
        setRouteValue12(0);
        // Handing the ids back lets the model rebuild its addressing data.
        std::vector<GUID> ids;
        addressing->getAddressingIds(ids);
        addressing->setAddressingIds(ids);
    }
    // Without a host there is no undo step and nothing to redraw, yet the value above has still
    // been stored.
    if (host) {
        redrawOwner();
        host->updateCommandState();
    }
    return true;
}

// --- comparison ---------------------------------------------------------------------------------------

// An item whose model keeps no addressing data cannot be equal to an action point
// that has it.
bool ActionPointItem::isEqualTo(IUnknown* other, IUnknown* comparer, const tavo::LocaleKeySet& languages) {
    // The answers come in steps: a difference in the route point part decides at once; without
    // addressing data of its own the item relies on that part alone; and without a sole support
    // class the values cannot be compared, so they do not count as a difference.
    if (!RoutePointItem::isEqualTo(other, comparer, languages)) return false;
    auto own = addressingModel();
    if (!own) return true;
    auto theirs = addressingOf(other);
    if (!theirs) return false;
    auto support = soleConfigurationSupport();
    if (!support) return true;
    ItemHost* host = owner();
    IUnknown* metadata = host ? host->getOwnerMetadata() : nullptr;
    return forEachAttributeValuePair(*own, *theirs, [&](const tavo::Value& mine, const tavo::Value& yours) {
        return support->compareAddressingValues(mine, yours, metadata, comparer);
    });
}

void ActionPointItem::listDifferences(IUnknown* other, IUnknown* comparer, IUnknown* context,
                                      const tavo::LocaleKeySet& languages, std::vector<DifferenceLine>& lines) {
    // Equal items add no lines. Otherwise the route point's lines come first and the attribute
    // lines are appended after them.
    if (isEqualTo(other, comparer, languages)) return;
    RoutePointItem::listDifferences(other, comparer, context, languages, lines);
    auto own = addressingModel();
    auto theirs = addressingOf(other);
    auto support = soleConfigurationSupport();
    if (!own || !theirs || !support) return;
    ItemHost* host = owner();
    IUnknown* metadata = host ? host->getOwnerMetadata() : nullptr;
    std::vector<ConfigurationDifferenceLine> found;
    // Unlike the visitor in isEqualTo, this one always returns true, so the differences of all
    // attributes are gathered and not just the first.
    forEachAttributeValuePair(*own, *theirs, [&](const tavo::Value& mine, const tavo::Value& yours) {
        support->listAddressingDifferences(mine, yours, metadata, comparer, context, found);
        return true;
    });
    // The support class reports in its own line type; the texts are moved across because found is
    // discarded right after.
    for (ConfigurationDifferenceLine& line : found) lines.push_back({line.kind, std::move(line.text)});
}

// The other item need not be a schema item: otherModel then stays empty. Callers must test the
// result for null before using it.
tavo::InterfacePtr<IAddressingModel> ActionPointItem::addressingOf(IUnknown* otherItem) {
    tavo::InterfacePtr<IUnknown> otherModel;
    if (auto item = tavo::queryInterface<ISchemaItem>(otherItem)) item->getModel(otherModel);
    return tavo::queryInterface<IAddressingModel>(otherModel.get());
}

}  // namespace drafel
