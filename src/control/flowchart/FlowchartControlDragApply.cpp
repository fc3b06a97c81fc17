// Moving, resizing and copying the selection: the edge arithmetic of a drag (handle
// edges, minimum sizes, the origin, the grid, the route points' own minimums), the
// finished drag applied as one step, the Ctrl-drag copy and the control's own
// scrolling.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "control/flowchart/FlowchartControl.h"
#include "view/RoundToStep.h"
#include "control/base/StateBlocks.h"
#include "foundation/Module.h"
#include "foundation/ServiceGetters.h"
#include "interfaces/ItemRecords.h"
#include "items/geometry/LineGeometry.h"
#include "interfaces/IActionPointItem.h"
#include "interfaces/IRoutePointItem.h"
#include "schemamodel/item_interfaces.h"
#include "tavo/list_stream.h"
#include "tavo/stream_objects.h"
#include "win/window_constants.h"

namespace drafel {

namespace {

bool isConnectionLine(ISchemaItem* item) {
    const auto line = tavo::queryInterface<ILineItem>(item);
    return line && !line->isDecorative();
}

tavo::Rect spanOf(const tavo::Rect& a, const tavo::Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

tavo::Rect plusEdges(const tavo::Rect& rect, const tavo::Rect& deltas) {
    return {rect.left + deltas.left, rect.top + deltas.top, rect.right + deltas.right, rect.bottom + deltas.bottom};
}

tavo::Rect minusEdges(const tavo::Rect& a, const tavo::Rect& b) {
    return {a.left - b.left, a.top - b.top, a.right - b.right, a.bottom - b.bottom};
}

tavo::InterfacePtr<IItemModel> modelOf(ISchemaItem* item) {
    if (!item) return {};
    tavo::InterfacePtr<IUnknown> model;
    item->getModel(model);
    return tavo::queryInterface<IItemModel>(model.get());
}

tavo::InterfacePtr<ISchemaItem> viewOf(IItemModel* element) {
    if (!element) return {};
    tavo::InterfacePtr<IUnknown> view;
    element->getView(view.put());
    return tavo::queryInterface<ISchemaItem>(view.get());
}

// The edges a handle holds: left, top, right, bottom.
struct HandleEdges {
    bool left = false, top = false, right = false, bottom = false;
};

HandleEdges edgesOf(std::int32_t handle) {
    switch (handle) {
        case kHitNothing:
        case kHitBody: return {true, true, true, true};
        case kHitTopLeft: return {true, true, false, false};
        case kHitTop: return {false, true, false, false};
        case kHitTopRight: return {false, true, true, false};
        case kHitLeft: return {true, false, false, false};
        case kHitRight: return {false, false, true, false};
        case kHitBottomLeft: return {true, false, false, true};
        case kHitBottom: return {false, false, false, true};
        case kHitBottomRight: return {false, false, true, true};
        default: return {};
    }
}

bool isResizeHandle(std::int32_t handle) { return handle >= kHitTopLeft && handle <= kHitBottomRight; }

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

std::int32_t FlowchartControl::roundUpToGridStepX(std::int32_t value) {
    return roundToStep(value, isGridEnabled() ? getGridStepX() : 1, RoundMode::Up);
}

std::int32_t FlowchartControl::roundUpToGridStepY(std::int32_t value) {
    return roundToStep(value, isGridEnabled() ? getGridStepY() : 1, RoundMode::Up);
}

void FlowchartControl::resizeRectByHandle(tavo::Rect& result, const tavo::Point& delta, std::int32_t hitCode,
                                          const tavo::Rect& rect, ISchemaItem*) {
    result = rect;
    const HandleEdges edges = edgesOf(hitCode);
    if (edges.left) result.left += delta.x;
    if (edges.right) result.right += delta.x;
    if (edges.top) result.top += delta.y;
    if (edges.bottom) result.bottom += delta.y;
    // A move keeps the size it has: only a handle can make the selection too small.
    if (!isResizeHandle(hitCode)) return;

    tavo::Size minimum{};
    getSelectionMinimumSize(minimum);
    if (result.width() < minimum.cx) {
        const std::int32_t width = roundUpToGridStepX(minimum.cx);
        if (hitCode == kHitTopRight || hitCode == kHitRight || hitCode == kHitBottomRight)
            result.right = result.left + width;
        else
            result.left = result.right - width;
    }
    if (result.height() < minimum.cy) {
        const std::int32_t height = roundUpToGridStepY(minimum.cy);
        if (hitCode == kHitTopLeft || hitCode == kHitTop || hitCode == kHitTopRight)
            result.top = result.bottom - height;
        else
            result.bottom = result.top + height;
    }
}

void FlowchartControl::clampAndSnapRect(const tavo::Rect& before, tavo::Rect& rect) {
    // A move keeps its size at the origin; a resize stops its edge there.
    if (rect.left < 0) {
        if (rect.width() == before.width()) {
            rect.right -= rect.left;
            rect.left = 0;
        } else {
            rect.left = 0;
        }
    }
    if (rect.top < 0) {
        if (rect.height() == before.height()) {
            rect.bottom -= rect.top;
            rect.top = 0;
        } else {
            rect.top = 0;
        }
    }
    snapToGridByValue(before, rect, true, true, true, true);
}

void FlowchartControl::computeDragDelta(tavo::Rect& edgeDeltas, const tavo::Point& offset, std::int32_t handle) {
    tavo::Point start = dragStartPoint.point;
    clientToModelPoint(start);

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
    if (onlyLine && !partDrag) {
        moved = {bounds.left + offset.x, bounds.top + offset.y, bounds.right + offset.x, bounds.bottom + offset.y};
    } else if (onlyActionPoint && partDrag) {
        onlyActionPoint->computeDragRect(offset, handle, moved, extra);
        hasExtra = true;
    } else if (onlyLine && partDrag) {
        onlyLine->getSegmentDragRect(offset, start, handle, moved, extra);
        hasExtra = true;
    } else {
        resizeRectByHandle(moved, offset, handle, bounds, nullptr);
        special = false;
    }
    moved.normalize();
    // A connection line, a label and a band go where the pointer takes them; a
    // decorative line keeps to the origin and the grid like a shape.
    if (!special || (onlyLine && !partDrag && onlyLine->isDecorative())) clampAndSnapRect(bounds, moved);
    edgeDeltas = minusEdges(moved, bounds);

    tavo::Rect status = moved;
    if (hasExtra) {
        status = extra;
    } else if (onlyLine && !partDrag) {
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
    const bool positionChanged = status.left != selectionBounds.left || status.top != selectionBounds.top;
    const bool sizeChanged =
        status.width() != selectionBounds.width() || status.height() != selectionBounds.height();
    setStatusBounds(0, status, positionChanged, sizeChanged);
}

void FlowchartControl::computeSelectionDragDelta(tavo::Rect& edgeDeltas, const tavo::Point& delta,
                                                 std::int32_t handle) {
    tavo::Rect firstDeltas{};
    computeDragDelta(firstDeltas, delta, handle);

    // A route point is never made smaller than its own minimum, rounded to the grid:
    // the offset is cut back to what it can take.
    tavo::Point limited = delta;
    for (const auto& held : selection) {
        ISchemaItem* item = held.get();
        if (!item || !tavo::queryInterface<IRoutePointItem>(item)) continue;
        tavo::Rect old{};
        item->getRect(old);
        const tavo::Rect changed = plusEdges(old, firstDeltas);
        tavo::Size minimum{};
        item->getMinimumSize(minimum);
        const std::int32_t minWidth = roundUpToGridStepX(minimum.cx);
        const std::int32_t minHeight = roundUpToGridStepY(minimum.cy);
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

void FlowchartControl::applyDragTransform(const tavo::Point& offset, std::int32_t handle) {
    // A refusal left over from an earlier edit is not this drag's.
    connectionRuleFailed = false;
    ownerPart.pushUndoSnapshot(loadModuleText(handle == kHitBody ? "IDS_UNDO_ROTATE_ITEMS" : "IDS_UNDO_OFFSET_ITEMS"));

    tavo::Rect deltas{};
    computeSelectionDragDelta(deltas, offset, handle);
    tavo::Point start = dragStartPoint.point;
    clientToModelPoint(start);

    const bool several = selection.size() > 1;
    std::int32_t changedLineId = -1;
    for (const auto& item : std::vector<tavo::InterfacePtr<ISchemaItem>>(selection)) {
        if (!item) continue;
        const auto line = tavo::queryInterface<ILineItem>(item.get());
        if (several && line && !line->isDecorative()) continue;
        item->resizeBy(start, deltas);
        if (line) {
            changedLineId = item->getId();
            if (handle == 0) fitLineAroundShapes(item.get());
        }
    }
    updatePendingLines(static_cast<std::uint32_t>(changedLineId), true);
    updateScrollBars();
    rollBackIfConnectionRuleFailed();
    updateCommandState();
}

void FlowchartControl::rollBackIfConnectionRuleFailed() {
    if (!connectionRuleFailed) return;
    connectionRuleFailed = false;
    undo();
    // The refused change leaves no trace unless a parent history keeps the steps.
    if (!parentManager()) discardRedo();
    notifyHistoryChanged();
}

// --- drag copy -----------------------------------------------------------------------------------------

void FlowchartControl::copyItemsByStream(ISchemaItem* source, ISchemaItem* target) {
    if (!source || !target) return;
    target->setOwner(this);
    const auto from = tavo::queryInterface<IListStreamPersist>(modelOf(source).get());
    const auto to = tavo::queryInterface<IListStreamPersist>(modelOf(target).get());
    if (from && to) {
        const auto block = stateblocks::newBlock(platform::kMemoryBlockClass);
        stateblocks::writeTo(*block, [&](IListOutStreamHolder* writer) {
            writer->getStream().putBeginOfList();
            from->save(writer);
            writer->getStream().putEndOfList();
        });
        stateblocks::readFrom(*block, [&](IListInStreamHolder* reader) {
            tavo::ListInStream& stream = reader->getStream();
            stream.getBeginOfList();
            to->load(reader);
            stream.skipListContent();
            stream.getEndOfList();
        });
    }
    setupNewItem(target);
    placeAtTop(target);
}

void FlowchartControl::dragCopyItems(const tavo::Point& offset) {
    IGraphicalSchema* shown = getCurrentSchema();
    if (!shown) return;
    // A refusal left over from an earlier edit is not this copy's.
    connectionRuleFailed = false;
    const std::int32_t designAlias = designAliasOfContext();
    ownerPart.pushUndoSnapshot(loadModuleText("IDS_UNDO_COPY_ITEMS"));

    // A copy is a move of the copies: a handle left over from an earlier resize drag
    // must not turn it into a resize.
    tavo::Rect deltas{};
    computeSelectionDragDelta(deltas, offset, dragHandle == kHitBody ? kHitBody : 0);

    std::vector<AttachedLine> outgoing;
    std::map<std::int32_t, std::int32_t> idMap;
    std::map<std::int32_t, std::int32_t> groupMap;
    std::vector<tavo::InterfacePtr<ISchemaItem>> newShapes;
    std::vector<tavo::InterfacePtr<ISchemaItem>> newItems;
    std::vector<std::uint32_t> newLineIds;
    std::vector<tavo::Rect> newFrames;
    // Copied lines with the source they came from: their ends are mapped below.
    std::vector<std::pair<tavo::InterfacePtr<ILineItem>, ISchemaItem*>> copiedLines;

    std::int32_t lastGroupId = 0;
    for (std::uint32_t used : usedGroupIds) lastGroupId = std::max(lastGroupId, static_cast<std::int32_t>(used));
    auto mapGroup = [&](ISchemaItem* copy) {
        const std::int32_t group = copy->getGroupId();
        if (group == 0 || !usedGroupIds.contains(static_cast<std::uint32_t>(group)) || groupMap.count(group)) return;
        groupMap[group] = ++lastGroupId;
    };
    // A free element of `kind`, cloned from `source` and added to the schema.
    auto cloneOf = [&](ISchemaItem* source, std::int32_t kind, bool decorative) -> tavo::InterfacePtr<ISchemaItem> {
        tavo::InterfacePtr<IItemModel> element;
        if (!shown->newElement(element.put(), kind) || !element) return {};
        tavo::InterfacePtr<ISchemaItem> copy = viewOf(element.get());
        if (!copy) return {};
        copyItemsByStream(source, copy.get());
        shown->addElement(element.get(), designAlias, decorative);
        return copy;
    };

    const std::vector<tavo::InterfacePtr<ISchemaItem>> sources(selection);
    for (const auto& held : sources) {
        ISchemaItem* item = held.get();
        if (!item || isConnectionLine(item)) continue;
        tavo::Rect frame{};
        item->getRect(frame);
        frame = plusEdges(frame, deltas);

        std::vector<AttachedLine> attached;
        collectAttachedLines(static_cast<std::uint32_t>(item->getId()), attached);
        for (const AttachedLine& record : attached) {
            if (record.lineId == static_cast<std::uint32_t>(-1) || record.endFlag != kLineBeginEnd) continue;
            const tavo::InterfacePtr<ISchemaItem> line = findItemById(static_cast<std::int32_t>(record.lineId));
            if (!line || !isConnectionLine(line.get())) continue;
            const bool listed = std::any_of(outgoing.begin(), outgoing.end(),
                                            [&](const AttachedLine& o) { return o.lineId == record.lineId; });
            if (!listed) outgoing.push_back(record);
        }

        const tavo::InterfacePtr<IItemModel> model = modelOf(item);
        if (!model) continue;
        const auto sourceLine = tavo::queryInterface<ILineItem>(item);
        tavo::InterfacePtr<ISchemaItem> copy = cloneOf(item, model->getKind(), sourceLine && sourceLine->isDecorative());
        if (!copy) continue;
        if (const auto copyLine = tavo::queryInterface<ILineItem>(copy.get())) {
            copyLine->offsetPoints({deltas.left, deltas.top});
            copiedLines.emplace_back(copyLine, item);
        } else {
            copy->setRect(frame);
            newFrames.push_back(frame);
        }
        if (tavo::queryInterface<IRoutePointItem>(copy.get())) fitLinesAroundItem(copy.get());
        mapGroup(copy.get());
        idMap[item->getId()] = copy->getId();
        newShapes.push_back(copy);
        newItems.push_back(copy);
    }

    for (const AttachedLine& record : outgoing) {
        const tavo::InterfacePtr<ISchemaItem> source = findItemById(static_cast<std::int32_t>(record.lineId));
        if (!source) continue;
        tavo::InterfacePtr<ISchemaItem> copy = cloneOf(source.get(), kLineKind, false);
        if (!copy) continue;
        mapGroup(copy.get());
        idMap[source->getId()] = copy->getId();
        newLineIds.push_back(static_cast<std::uint32_t>(copy->getId()));
        newItems.push_back(copy);
        if (const auto copyLine = tavo::queryInterface<ILineItem>(copy.get()))
            copiedLines.emplace_back(copyLine, source.get());
    }

    // A copied line that comes with the copy of one of its end items keeps naming the
    // source's item at its other end: it starts at the copy and still ends where the
    // source ends. A line copied without either of its end items has both ends freed
    // by the renumbering and lies where it was dropped.
    const std::map<std::int32_t, std::int32_t> copiedIds = idMap;
    for (const auto& [copyLine, source] : copiedLines) {
        const auto sourceLine = tavo::queryInterface<ILineItem>(source);
        if (!sourceLine) continue;
        const std::int32_t ends[2] = {sourceLine->getEndItemId(0), sourceLine->getEndItemId(1)};
        for (std::int32_t end : {0, 1}) {
            const std::int32_t endItem = ends[end], otherItem = ends[1 - end];
            if (endItem == -1 || copiedIds.count(endItem) || !copiedIds.count(otherItem)) continue;
            idMap[endItem] = endItem;
        }
    }
    for (const auto& copy : newItems) copy->remapItemIds(idMap);

    pendingLines.clear();
    for (const tavo::Rect& frame : newFrames) markLinesInRect(frame);

    for (const auto& copy : newItems) {
        const auto mapped = groupMap.find(copy->getGroupId());
        if (mapped != groupMap.end()) copy->setGroupId(mapped->second);
    }
    for (const auto& [from, to] : groupMap) usedGroupIds.insert(static_cast<std::uint32_t>(to));

    selection.clear();
    setCurrentItem(-1);
    for (const auto& copy : newShapes) addToSelection(copy.get());

    markLinesForUpdate(newLineIds);
    updatePendingLines(static_cast<std::uint32_t>(-1), true);
    updateScrollBars();
    rollBackIfConnectionRuleFailed();
    updateCommandState();
}

// --- scrolling -------------------------------------------------------------------------------------------

bool FlowchartControl::scrollWindow(int dx, int dy) {
    if (titleEditing.isEditing() || rubberBandStart.present) return false;
    scrollPos.x = std::max(0, scrollPos.x + dx);
    scrollPos.y = std::max(0, scrollPos.y + dy);
    updateScrollBars();
    ScrollWindowEx(-dx, -dy, nullptr, nullptr, pixan::HGDIOBJ{}, nullptr, SW_INVALIDATE);
    redraw(0);
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
    refreshLayoutItem();
    return true;
}

}  // namespace drafel
