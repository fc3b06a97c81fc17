// A stand-in for the control as items see it (ItemHost with its ISchemaOwner and
// route-point services): answers from public fields and records the calls.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/ISchemaItem.h"
#include "items/ItemHost.h"
#include "items/RoutePointServices.h"

#include "FakeSchemaOwner.h"

namespace drafel::testing {

// Point kinds and branch values are keyed in two different ways. pointKinds is searched by the
// pointer exactly as passed, branches by the object's identity, so a test fills pointKinds with
// the interface pointer the item hands in and branches with the object's IUnknown. Connection
// checks are the one call recorded here.
class FakeRoutePointServices : public RoutePointServices {
  public:
    bool connectionAllowed = true;
    std::map<IUnknown*, std::int32_t> pointKinds;
    std::vector<std::string> calls;

    // Arguments 1, 2 and 3 are recorded as "isConnectionAllowed:1,2,3"; they don't influence the
    // answer, which is the public field.
    bool isConnectionAllowed(std::int32_t begin, std::uint32_t line, std::int32_t end) override {
        calls.push_back("isConnectionAllowed:" + std::to_string(begin) + "," + std::to_string(line) + "," +
                        std::to_string(end));
        return connectionAllowed;
    }
    std::int32_t getPointKind(IUnknown* item) override {
        auto found = pointKinds.find(item);
        return found == pointKinds.end() ? -1 : found->second;
    }
    // The two branch values of condition points, by the object's identity (its
    // IUnknown, whichever interface it is handed in by); others answer -1 and
    // ignore new values.
    std::map<IUnknown*, std::pair<std::int32_t, std::int32_t>> branches;

    // With branches[p] = {5, 9} this gives 5 and getSecondBranchLineId gives 9.
    std::int32_t getFirstBranchLineId(IUnknown* point) override {
        auto found = branches.find(identity(point));
        return found == branches.end() ? -1 : found->second.first;
    }
    std::int32_t getSecondBranchLineId(IUnknown* point) override {
        auto found = branches.find(identity(point));
        return found == branches.end() ? -1 : found->second.second;
    }
    // Changes an existing entry and never makes one: a test must add the point to branches first,
    // or the value is dropped and the getter goes on answering -1.
    void setFirstBranchLineId(IUnknown* point, std::int32_t value) override {
        auto found = branches.find(identity(point));
        if (found != branches.end()) found->second.first = value;
    }
    void setSecondBranchLineId(IUnknown* point, std::int32_t value) override {
        auto found = branches.find(identity(point));
        if (found != branches.end()) found->second.second = value;
    }

    // COM promises one IUnknown pointer per object, so two interfaces of the same object compare
    // equal after this. The result is a borrowed map key, not a counted reference.
    static IUnknown* identity(IUnknown* object) {
        if (!object) return nullptr;
        IUnknown* unknown = nullptr;
        if (FAILED(object->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&unknown))) || !unknown) return object;
        // The reference taken by the query is given back at once; the caller's own reference has
        // to keep the object alive while the pointer is compared.
        unknown->Release();
        return unknown;
    }
};

// Hands out its two parts, owner and routePoints, as plain pointers into itself, so it must
// outlive the items that use them. Each of the three objects keeps its own calls list: a call is
// found on the object that received it, and the order between the lists isn't recorded.
class FakeItemHost : public ItemHost {
  public:
    FakeSchemaOwner owner;
    FakeRoutePointServices routePoints;
    bool offerRoutePoints = true;
    bool documentMode = false;
    bool locked = false;
    std::int32_t editedItemId = -1;
    std::int32_t currentItemId = -1;
    bool lineFittingOff = false;
    bool tabOrderMode = false;
    tavo::Point scrollPos{};
    COLORREF backColor = 0xFFFFFF;
    pixan::_VDC referenceDevice{};
    bool flowchartOrDocumentMode = false;
    // Attached-line records by item id, handed out by collectAttachedLines.
    std::map<std::uint32_t, std::vector<AttachedLine>> attachedLines;
    // Items findItemById hands out (not counted here; the test keeps them alive).
    std::map<std::int32_t, ISchemaItem*> itemsById;
    // Feeds both isItemSelected and getSelectionCount; an id entered twice counts as two.
    std::vector<std::uint32_t> selectedIds;
    bool gridEnabled = true;
    bool partDragActive = false;
    IUnknown* ownerMetadata = nullptr;
    AttributeEditorObjects attributeEditorObjects;
    std::int32_t gridStep = 4;
    // Calls, in order ("redraw:0", "pushUndoSnapshot:IDS_X", ...).
    std::vector<std::string> calls;

    ISchemaOwner* schemaOwner() override { return &owner; }
    RoutePointServices* routePointServices() override { return offerRoutePoints ? &routePoints : nullptr; }
    bool isDocumentMode() override { return documentMode; }
    bool isLocked() override { return locked; }
    std::int32_t getEditedItemId() override { return editedItemId; }
    std::int32_t getCurrentItemId() override { return currentItemId; }
    bool isLineFittingOff() override { return lineFittingOff; }
    bool isTabOrderMode() override { return tabOrderMode; }
    tavo::Point getScrollPos() override { return scrollPos; }
    COLORREF getResolvedBackColor() override { return backColor; }
    pelta::BaseWindow* getWindow() override { return nullptr; }
    pixan::_VDC getReferenceDevice() override { return referenceDevice; }

    void redraw(std::int32_t flag) override { record("redraw:" + std::to_string(flag)); }
    // The owner has a call of the same name that records the same text in owner.calls, so a test
    // must look in the right list.
    void pushUndoSnapshot(const orsa::BasicString& step) override { record("pushUndoSnapshot:" + orsa::toUtf8(step)); }
    void updateCommandState() override { record("updateCommandState"); }
    void refreshFormatState() override { record("refreshFormatState"); }
    void updateFrameCommands() override { record("updateFrameCommands"); }
    void noteSelectedItemChanged() override { record("noteSelectedItemChanged"); }
    bool isFlowchartOrDocumentMode() override { return flowchartOrDocumentMode; }

    void collectAttachedLines(std::uint32_t itemId, std::vector<AttachedLine>& lines) override {
        record("collectAttachedLines:" + std::to_string(itemId));
        // Emptied before the search, so an item without records leaves none of the caller's
        // earlier lines behind.
        lines.clear();
        auto found = attachedLines.find(itemId);
        if (found != attachedLines.end()) lines = found->second;
    }
    tavo::InterfacePtr<ISchemaItem> findItemById(std::int32_t id) override {
        auto found = itemsById.find(id);
        return found == itemsById.end() ? tavo::InterfacePtr<ISchemaItem>() : tavo::InterfacePtr<ISchemaItem>(found->second);
    }
    bool isItemSelected(std::uint32_t id) override {
        for (std::uint32_t selected : selectedIds)
            if (selected == id) return true;
        return false;
    }
    std::int32_t getSelectionCount() override { return static_cast<std::int32_t>(selectedIds.size()); }
    // Records the request only: itemsById and selectedIds keep the id, so findItemById still finds
    // the item afterwards.
    void removeItemById(std::int32_t id) override { record("removeItemById:" + std::to_string(id)); }
    // Ids 3 and 5 are recorded as "markLinesForUpdate:3;5;", an empty list as the bare name with
    // its colon.
    void markLinesForUpdate(const std::vector<std::uint32_t>& ids) override {
        std::string call = "markLinesForUpdate:";
        for (std::uint32_t id : ids) call += std::to_string(id) + ";";
        record(call);
    }
    void markLinesInRect(const tavo::Rect&) override { record("markLinesInRect"); }
    void collectObstacleRects(std::vector<tavo::Rect>& rects, ISchemaItem*, ISchemaItem*, std::int32_t) override {
        rects.clear();
    }
    void collectOutgoingConnections(std::int32_t, std::vector<std::uint32_t>& ids) override { ids.clear(); }
    std::int32_t hitTestItem(const tavo::Point&, tavo::InterfacePtr<ISchemaItem>& item, std::uint32_t,
                             std::int32_t) override {
        item.reset();
        return 0;
    }
    void resizeRectByHandle(tavo::Rect& result, const tavo::Point&, std::int32_t, const tavo::Rect& rect,
                            ISchemaItem*) override {
        result = rect;
    }
    // Begin 7, rectangle {1, 2, 3, 4}, port 5 and title "T" are recorded as
    // "createConnectionLine:7,1,2,3,4,5,T"; no line is made.
    void createConnectionLine(std::int32_t begin, const tavo::Rect& rect, std::int32_t port,
                              const orsa::BasicString& title) override {
        record("createConnectionLine:" + std::to_string(begin) + "," + std::to_string(rect.left) + "," +
               std::to_string(rect.top) + "," + std::to_string(rect.right) + "," + std::to_string(rect.bottom) +
               "," + std::to_string(port) + "," + orsa::toUtf8(title));
    }
    // The output rectangle isn't written, so the caller goes on with what it had put there.
    void clampAndSnapRect(const tavo::Rect&, tavo::Rect&) override { record("clampAndSnapRect"); }
    // The id is shown as signed, so 0xFFFFFFFF reads as -1, for example
    // "updatePendingLines:-1,true".
    void updatePendingLines(std::uint32_t except, bool adjust) override {
        record("updatePendingLines:" + std::to_string(static_cast<std::int32_t>(except)) + "," +
               (adjust ? "true" : "false"));
    }
    void updateScrollBars() override { record("updateScrollBars"); }
    bool isPartDragActive() override { return partDragActive; }
    IUnknown* getOwnerMetadata() override { return ownerMetadata; }
    AttributeEditorObjects getAttributeEditorObjects() override { return attributeEditorObjects; }
    tavo::InterfacePtr<IUnknown> queryMetadataObject() override { return {}; }
    bool isGridEnabled() override { return gridEnabled; }
    std::int32_t getGridStepX() override { return gridStep; }
    std::int32_t getGridStepY() override { return gridStep; }
    // The five conversions leave their argument as it is, so client, model and device coordinates
    // coincide here whatever scrollPos and owner.zoomPercent say. A zoom set by a test reaches
    // items through the owner, in getViewScale and getZoom.
    void clientToModelPoint(tavo::Point&) override {}
    void modelToDevicePoint(tavo::Point&) override {}
    void deviceToModelRect(tavo::Rect&) override {}
    void modelToDeviceX(std::int32_t&) override {}
    void modelToDeviceY(std::int32_t&) override {}

    // Calls whose name starts with `prefix`.
    std::size_t count(const std::string& prefix) const {
        std::size_t n = 0;
        // A search limited to position 0 can match only at the start. "redraw:1" therefore counts
        // "redraw:10" too, and an empty prefix counts every call.
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0) ++n;
        return n;
    }

  private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace drafel::testing
