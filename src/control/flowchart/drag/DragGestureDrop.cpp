// The drop of a drag: the edge deltas of the selection's bounds (handle edges, the
// part an item or a line holds, the origin and the grid, the route points' own
// minimums), and the finished drag applied as one undo step.
#include <cstdlib>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/drag/DragGesture.h"
#include "control/flowchart/drag/EdgeDeltas.h"
#include "foundation/Module.h"
#include "interfaces/IActionPointItem.h"
#include "interfaces/ILineItem.h"
#include "interfaces/IRoutePointItem.h"
#include "interfaces/ItemRecords.h"
#include "items/geometry/LineGeometry.h"

namespace drafel {

namespace {

// One axis of a line's status rectangle: the edge the grabbed end lies on moves.
void moveEdgeAt(std::int32_t endCoordinate, std::int32_t& low, std::int32_t& high, std::int32_t lowDelta,
                std::int32_t highDelta) {
    if (std::abs(endCoordinate - low) <= std::abs(endCoordinate - high))
        low += lowDelta;
    else
        high += highDelta;
}

}  // namespace

// --- edge arithmetic -----------------------------------------------------------------------------------

void DragGesture::computeDragDelta(tavo::Rect& edgeDeltas, const tavo::Point& offset, std::int32_t handle) {
    FlowchartControl& control = control_;
    const auto& selection = control.selection;
    tavo::Point start = dragStartPoint_.point;
    control.clientToModelPoint(start);

    const bool several = selection.size() >= 2;
    tavo::Rect bounds{};
    bool first = true;
    for (const auto& held : selection) {
        ISchemaItem* item = held.get();
        if (!item) continue;
        const auto line = tavo::queryInterface<ILineItem>(item);
        // Connection lines of a larger selection follow their items.
        if (several && line && !line->isDecorative()) continue;
        tavo::Rect rect{};
        if (line && handle != 0) {
            std::int32_t end = kNoLineEnd;
            rect = line->hitTestEnd(start, end);
        }
        if (!line || handle == 0 || rect.isEmpty()) item->getRect(rect);
        bounds = first ? rect : spanOf(bounds, rect);
        first = false;
    }

    ISchemaItem* only = selection.size() == 1 ? selection.front().get() : nullptr;
    const auto onlyLine = tavo::queryInterface<ILineItem>(only);
    const auto onlyActionPoint = tavo::queryInterface<IActionPointItem>(only);
    tavo::Rect moved = bounds;
    tavo::Rect extra{};
    bool special = true;
    bool hasExtra = false;
    if (onlyLine && !partDrag_) {
        moved = {bounds.left + offset.x, bounds.top + offset.y, bounds.right + offset.x, bounds.bottom + offset.y};
    } else if (onlyActionPoint && partDrag_) {
        onlyActionPoint->computeDragRect(offset, handle, moved, extra);
        hasExtra = true;
    } else if (onlyLine && partDrag_) {
        onlyLine->getSegmentDragRect(offset, start, handle, moved, extra);
        hasExtra = true;
    } else {
        control.resizeRectByHandle(moved, offset, handle, bounds, nullptr);
        special = false;
    }
    moved.normalize();
    // A connection line, a label and a band go where the pointer takes them; a
    // decorative line keeps to the origin and the grid like a shape.
    if (!special || (onlyLine && !partDrag_ && onlyLine->isDecorative())) control.clampAndSnapRect(bounds, moved);
    edgeDeltas = edgeDeltasBetween(bounds, moved);

    tavo::Rect status = moved;
    if (hasExtra) {
        status = extra;
    } else if (onlyLine && !partDrag_) {
        std::int32_t end = kNoLineEnd;
        if (handle != 0) onlyLine->hitTestEnd(start, end);
        if (end != kNoLineEnd) {
            tavo::Point endPoint{};
            onlyLine->getEndPoint(endPoint, end);
            only->getRect(status);
            moveEdgeAt(endPoint.x, status.left, status.right, edgeDeltas.left, edgeDeltas.right);
            moveEdgeAt(endPoint.y, status.top, status.bottom, edgeDeltas.top, edgeDeltas.bottom);
            status.normalize();
        }
    }
    const tavo::Rect& shown = control.selectionBounds;
    const bool positionChanged = status.left != shown.left || status.top != shown.top;
    const bool sizeChanged = status.width() != shown.width() || status.height() != shown.height();
    control.setStatusBounds(0, status, positionChanged, sizeChanged);
}

void DragGesture::computeSelectionDragDelta(tavo::Rect& edgeDeltas, const tavo::Point& delta, std::int32_t handle) {
    FlowchartControl& control = control_;
    tavo::Rect firstDeltas{};
    computeDragDelta(firstDeltas, delta, handle);

    // A route point is never made smaller than its own minimum, rounded to the grid:
    // the offset is cut back to what it can take.
    tavo::Point limited = delta;
    for (const auto& held : control.selection) {
        ISchemaItem* item = held.get();
        if (!item || !tavo::queryInterface<IRoutePointItem>(item)) continue;
        tavo::Rect old{};
        item->getRect(old);
        const tavo::Rect changed = plusEdges(old, firstDeltas);
        tavo::Size minimum{};
        item->getMinimumSize(minimum);
        const std::int32_t minWidth = control.roundUpToGridStepX(minimum.cx);
        const std::int32_t minHeight = control.roundUpToGridStepY(minimum.cy);
        if (changed.width() < minWidth) {
            std::int32_t d = std::abs(old.width() - minWidth);
            if (delta.x <= 0) d = -d;
            if (std::abs(d) < std::abs(limited.x)) limited.x = d;
        }
        if (changed.height() < minHeight) {
            std::int32_t d = std::abs(old.height() - minHeight);
            if (delta.y <= 0) d = -d;
            if (std::abs(d) < std::abs(limited.y)) limited.y = d;
        }
    }
    computeDragDelta(edgeDeltas, limited, handle);
}

// --- a finished drag ----------------------------------------------------------------------------------

void DragGesture::applyDragTransform(const tavo::Point& offset, std::int32_t handle) {
    FlowchartControl& control = control_;
    // A refusal left over from an earlier edit is not this drag's.
    control.connectionRuleFailed = false;
    control.ownerPart.pushUndoSnapshot(
        loadModuleText(handle == kHitBody ? "IDS_UNDO_ROTATE_ITEMS" : "IDS_UNDO_OFFSET_ITEMS"));

    tavo::Rect deltas{};
    computeSelectionDragDelta(deltas, offset, handle);
    tavo::Point start = dragStartPoint_.point;
    control.clientToModelPoint(start);

    // The moved items and their lines are read again into the item index as they change.
    const bool several = control.selection.size() > 1;
    std::int32_t changedLineId = -1;
    for (const auto& item : std::vector<tavo::InterfacePtr<ISchemaItem>>(control.selection)) {
        if (!item) continue;
        const auto line = tavo::queryInterface<ILineItem>(item.get());
        if (several && line && !line->isDecorative()) continue;
        item->resizeBy(start, deltas);
        control.itemIndex.refresh(item.get());
        if (line) {
            changedLineId = item->getId();
            if (handle == 0) control.fitLineAroundShapes(item.get());
        }
    }
    control.updatePendingLines(static_cast<std::uint32_t>(changedLineId), true);
    control.updateScrollBars();
    rollBackIfConnectionRuleFailed();
    control.updateCommandState();
}

void DragGesture::rollBackIfConnectionRuleFailed() {
    FlowchartControl& control = control_;
    if (!control.connectionRuleFailed) return;
    control.connectionRuleFailed = false;
    control.undo();
    // The refused change leaves no trace unless a parent history keeps the steps.
    if (!control.parentManager()) control.discardRedo();
    control.notifyHistoryChanged();
}

}  // namespace drafel
