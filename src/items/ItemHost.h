// What items call on the control that shows them, beyond its ISchemaOwner interface:
// the control's own operations (undo steps, refreshes, the attached-line records,
// item lookup, coordinate mapping, grid) and the few fields items read. The control
// implements it; tests give items a fake. Items hold their host without a count.
#pragma once

#include <cstdint>
#include <vector>

#include "com/unknown.h"
#include "orsa/string.h"
#include "pixan/handles.h"
#include "tavo/geometry.h"
#include "tavo/interface_ptr.h"
#include "win/gdi_types.h"

#include "interfaces/ItemRecords.h"
#include "items/geometry/RectGrid.h"

namespace pelta {
class BaseWindow;
}

namespace drafel {

struct ISchemaItem;
struct ISchemaOwner;
class RoutePointServices;

class ItemHost {
  public:
    // --- the control's interfaces -------------------------------------------------
    // The control's owner interface (not counted); never null for a live control.
    virtual ISchemaOwner* schemaOwner() = 0;
    // The route-point services (connection rules, point kinds); null when the
    // control has none, and items then take the defaults.
    virtual RoutePointServices* routePointServices() = 0;
    // The edited element of the form: the control's document mode (its view state)
    // and whether the form locked the control (its control state).
    virtual bool isDocumentMode() = 0;
    virtual bool isLocked() = 0;

    // --- fields items read ----------------------------------------------------------
    // The id of the item whose title is edited in place, -1 none.
    virtual std::int32_t getEditedItemId() = 0;
    // The id of the current item, -1 none.
    virtual std::int32_t getCurrentItemId() = 0;
    // Arrow keys are moving items: a dragged line end searches no port.
    virtual bool isLineFittingOff() = 0;
    // The control is numbering items by clicks (its tab-order mode): a line then
    // also counts as touched on its tab-order badge.
    virtual bool isTabOrderMode() = 0;
    // The scroll position: the model point shown at the client area's top-left.
    virtual tavo::Point getScrollPos() = 0;
    // The control's back colour resolved to a device colour.
    virtual COLORREF getResolvedBackColor() = 0;
    // The control's window (for cursor positions); may be null.
    virtual pelta::BaseWindow* getWindow() = 0;
    // The device items measure and hit-test on outside painting.
    virtual pixan::_VDC getReferenceDevice() = 0;

    // --- repaint, undo and refresh --------------------------------------------------
    // Repaints the whole window (or asks the host to).
    virtual void redraw(std::int32_t flag) = 0;
    // Opens one named undo step with a snapshot of the whole schema; of as many
    // consecutive calls as items are selected only the first records a step.
    virtual void pushUndoSnapshot(const orsa::BasicString& stepName) = 0;
    virtual void updateCommandState() = 0;
    virtual void refreshFormatState() = 0;
    virtual void updateFrameCommands() = 0;
    // Counts per-item changes; the last selected item re-routes the marked lines.
    virtual void noteSelectedItemChanged() = 0;
    virtual bool isFlowchartOrDocumentMode() = 0;

    // --- items and lines ------------------------------------------------------------
    // Clears `lines` and adds one record for every line end attached to the item.
    virtual void collectAttachedLines(std::uint32_t itemId, std::vector<AttachedLine>& lines) = 0;
    // The item with that id (counted), or empty.
    virtual tavo::InterfacePtr<ISchemaItem> findItemById(std::int32_t id) = 0;
    virtual bool isItemSelected(std::uint32_t id) = 0;
    // How many items are selected.
    virtual std::int32_t getSelectionCount() = 0;
    // Removes the item from the current schema and from the control's items.
    virtual void removeItemById(std::int32_t id) = 0;
    // The item's frame, points, ends, title or layout changed: whatever the host keeps
    // of it (an index of bounds and attached lines) is read again. Nothing by default.
    virtual void noteItemChanged(ISchemaItem*) {}
    // Queues lines for the control's line update.
    virtual void markLinesForUpdate(const std::vector<std::uint32_t>& lineIds) = 0;
    virtual void markLinesInRect(const tavo::Rect& rect) = 0;
    // Clears `rects` and adds the frames of the route points: `begin` and `end`
    // shrunk by 1, the others grown by `margin`.
    virtual void collectObstacleRects(std::vector<tavo::Rect>& rects, ISchemaItem* begin, ISchemaItem* end,
                                      std::int32_t margin) = 0;
    // The same rectangles in the same order, but only those whose closed box meets the
    // closed box of `area`; by default the whole list, filtered.
    virtual void collectObstacleRectsMeeting(std::vector<tavo::Rect>& rects, const tavo::Rect& area, ISchemaItem* begin,
                                             ISchemaItem* end, std::int32_t margin) {
        collectObstacleRects(rects, begin, end, margin);
        std::erase_if(rects, [&area](const tavo::Rect& rect) { return !closedBoxesMeet(rect, area); });
    }
    // Whether that query costs what it finds rather than every route point, so that a
    // routing asks it area by area.
    virtual bool indexesRoutePoints() { return false; }
    // Clears `lineIds` and adds the connection lines whose begin is on the item.
    virtual void collectOutgoingConnections(std::int32_t itemId, std::vector<std::uint32_t>& lineIds) = 0;
    // The topmost item's port under the point for that line end: 1 to 4 a port,
    // 5 the item as a whole, 0 and no item when none.
    virtual std::int32_t hitTestItem(const tavo::Point& point, tavo::InterfacePtr<ISchemaItem>& item,
                                     std::uint32_t lineId, std::int32_t endFlag) = 0;
    // The frame while a handle is dragged (hit codes), kept at the item's minimum size.
    virtual void resizeRectByHandle(tavo::Rect& result, const tavo::Point& delta, std::int32_t hitCode,
                                    const tavo::Rect& rect, ISchemaItem* item) = 0;

    // --- what route points change besides themselves -----------------------------------
    // Makes one connection line leaving `port` of the item `beginItemId`, with the
    // rectangle (model units) and the title (none when empty), laid out later; the
    // caller records the undo step.
    virtual void createConnectionLine(std::int32_t beginItemId, const tavo::Rect& rect, std::int32_t port,
                                      const orsa::BasicString& title) = 0;
    // Keeps a changed rectangle at non-negative coordinates and on the grid, `before`
    // being the rectangle before the change.
    virtual void clampAndSnapRect(const tavo::Rect& before, tavo::Rect& rect) = 0;
    // Re-lays the queued lines and, with `adjust`, offers them the shapes near them.
    virtual void updatePendingLines(std::uint32_t exceptLineId, bool adjust) = 0;
    virtual void updateScrollBars() = 0;
    // The drag under way moves a part of the item on its own (an action point's band).
    virtual bool isPartDragActive() = 0;
    // The metadata of the object the route map belongs to (not counted), which the
    // configuration support is handed; may be null.
    virtual IUnknown* getOwnerMetadata() = 0;
    // What the palette's editor of an action point's addressing attribute is handed:
    // what the control derives from the route map's owner object and the type
    // pictures its host attached to it (none counted, each may be null).
    struct AttributeEditorObjects {
        IUnknown* metadataLink = nullptr;
        bool ownerFlagged = false;
        IUnknown* typePictures = nullptr;
        IUnknown* ownerTypePictures = nullptr;
    };
    virtual AttributeEditorObjects getAttributeEditorObjects() = 0;
    // The configuration's metadata object whose value lists action points offer
    // (counted); null without the platform's configuration support.
    virtual tavo::InterfacePtr<IUnknown> queryMetadataObject() = 0;

    // --- grid and coordinates -------------------------------------------------------
    virtual bool isGridEnabled() = 0;
    virtual std::int32_t getGridStepX() = 0;
    virtual std::int32_t getGridStepY() = 0;
    // Client pixels to model units, the scroll position included.
    virtual void clientToModelPoint(tavo::Point& point) = 0;
    // Model units to device pixels, without the scroll offset.
    virtual void modelToDevicePoint(tavo::Point& point) = 0;
    // Device pixels to model units, without the scroll offset (each edge on its own).
    virtual void deviceToModelRect(tavo::Rect& rect) = 0;
    virtual void modelToDeviceX(std::int32_t& x) = 0;
    virtual void modelToDeviceY(std::int32_t& y) = 0;

  protected:
    ~ItemHost() = default;
};

}  // namespace drafel
