// Lines follow the items they connect. The routing is the lines' own; the control
// keeps the bookkeeping: which lines wait to be laid again, the pass that lays
// them, the offer of items to lines, the router's obstacles and the attached-line
// records.
#include <algorithm>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/SelectionRun.h"
#include "foundation/FlagScope.h"

#include "foundation/ServiceGetters.h"
#include "interfaces/IRoutePointItem.h"
#include "items/geometry/RoutingObstacles.h"

namespace drafel {

namespace {

// The line id that names no line: with it the second pass spares none.
constexpr std::uint32_t kNoLineId = static_cast<std::uint32_t>(-1);

// How close a shape must come to a line's frame to be offered to the line.
constexpr std::int32_t kRefitReach = 20;

tavo::Rect inflated(const tavo::Rect& rect, std::int32_t dx, std::int32_t dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}

// Whether the two rectangles share an area with both a width and a height.
bool overlapWithArea(const tavo::Rect& a, const tavo::Rect& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}


// The route points as obstacles of one line: its own end items shrink by 1, so that
// the router may start inside them; every other grows by the margin.
class ObstacleEnds {
  public:
    ObstacleEnds(ISchemaItem* begin, ISchemaItem* end)
        : begin_(begin), end_(end), beginId_(begin ? begin->getId() : -1), endId_(end ? end->getId() : -1) {}
    tavo::Rect obstacle(std::int32_t id, const tavo::Rect& frame, std::int32_t margin) const {
        const bool ownEnd = (begin_ && id == beginId_) || (end_ && id == endId_);
        return ownEnd ? inflated(frame, -1, -1) : inflated(frame, margin, margin);
    }

  private:
    ISchemaItem* begin_;
    ISchemaItem* end_;
    std::int32_t beginId_, endId_;
};

}  // namespace

void FlowchartControl::markLinesForUpdate(const std::vector<std::uint32_t>& lineIds) {
    for (std::uint32_t id : lineIds) pendingLines.insert(id);
}

void FlowchartControl::markLinesInRect(const tavo::Rect& rect) {
    pixan::_VDC device = getReferenceDevice();
    // A line's tab-order badge reaches past its polyline: then every line is asked.
    if (ItemIndex* index = tabOrder.isOn() ? nullptr : itemIndex.current(items)) {
        std::vector<std::size_t> near;
        index->linesNear(rect, near);
        for (std::size_t at : near) {
            ISchemaItem* item = items[at].get();
            if (item->intersectsRect(device, rect)) pendingLines.insert(static_cast<std::uint32_t>(item->getId()));
        }
        return;
    }
    for (const auto& item : items) {
        if (!item || !tavo::queryInterface<ILineItem>(item.get())) continue;
        if (item->intersectsRect(device, rect)) pendingLines.insert(static_cast<std::uint32_t>(item->getId()));
    }
}

void FlowchartControl::updatePendingLines(std::uint32_t exceptLineId, bool adjust) {
    // The set is read as it stands; lines laid here may queue others for the next pass.
    const std::vector<std::uint32_t> queued(pendingLines.begin(), pendingLines.end());
    for (std::uint32_t id : queued) {
        auto item = findItemById(static_cast<std::int32_t>(id));
        auto line = tavo::queryInterface<ILineItem>(item.get());
        if (!line) continue;  // deleted meanwhile, or not a line
        line->repairPoints();
        itemIndex.refresh(item.get());
        if (adjust) fitLineAroundShapes(item.get());
    }

    if (adjust) {
        // A copy: an offer may make a line take items away. With the index, only the
        // lines with a free end, in list order; each is asked again as it comes.
        std::vector<tavo::InterfacePtr<ISchemaItem>> snapshot;
        if (ItemIndex* index = itemIndex.current(items)) {
            std::vector<std::size_t> open;
            index->linesAttachedTo(-1, open);
            for (std::size_t at : open) snapshot.push_back(items[at]);
        } else {
            snapshot = items;
        }
        for (const auto& item : snapshot) {
            auto line = tavo::queryInterface<ILineItem>(item.get());
            if (!line) continue;
            if (exceptLineId != kNoLineId && static_cast<std::uint32_t>(item->getId()) == exceptLineId) continue;
            // Only a free end end looks for an item to land on.
            if (line->getEndItemId(1) == -1) fitLineAroundShapes(item.get());
        }
    }

    if (queued.empty()) return;
    pendingLines.clear();
    ControlBase::redraw(false);
    if (IUIService* ui = getUIService()) ui->updateCommands(this, 0);
}

void FlowchartControl::fitLineAroundShapes(ISchemaItem* lineItem) {
    if (lineFittingOff) return;
    auto line = tavo::queryInterface<ILineItem>(lineItem);
    if (!line) return;
    tavo::Rect lineBounds{};
    lineItem->getBoundingRect(lineBounds);
    std::vector<tavo::InterfacePtr<ISchemaItem>> snapshot;
    if (ItemIndex* index = itemIndex.current(items)) {
        // Only shapes within reach of the line's bounds can be offered.
        std::vector<std::size_t> near;
        index->shapesMeeting(inflated(lineBounds, kRefitReach, kRefitReach), near);
        for (std::size_t at : near) snapshot.push_back(items[at]);
    } else {
        snapshot = items;
    }
    for (const auto& shape : snapshot) {
        if (!shape || tavo::queryInterface<ILineItem>(shape.get())) continue;
        tavo::Rect bounds{};
        shape->getBoundingRect(bounds);
        if (!overlapWithArea(inflated(bounds, kRefitReach, kRefitReach), lineBounds)) continue;
        // While this flag stands, a refusal by the connection rules is remembered so
        // that the operation that caused it can take itself back.
        FlagScope refitting(refittingLines);
        line->attachFreeEndToItem(shape.get());
        itemIndex.refresh(lineItem);
    }
}

void FlowchartControl::fitLinesAroundItem(ISchemaItem* item) {
    if (lineFittingOff || !item) return;
    const std::vector<tavo::InterfacePtr<ISchemaItem>> snapshot = items;
    for (const auto& candidate : snapshot) {
        auto line = tavo::queryInterface<ILineItem>(candidate.get());
        if (!line) continue;
        bool attached = false;
        {
            // The connection rules refuse silently while an item is offered around.
            FlagScope offering(fittingLines);
            attached = line->attachFreeEndToItem(item);
        }
        if (attached) return;
    }
}

void FlowchartControl::noteSelectedItemChanged() {
    // A change applied to every selected item refreshes once, after the last one.
    enterSelectionRun(changeCounter, changeRunSelection, selection);
    ++changeCounter;
    if (changeCounter != static_cast<std::int32_t>(selection.size())) return;
    changeCounter = 0;
    updatePendingLines(kNoLineId, true);
    updateScrollBars();
    ControlBase::redraw(false);
}

void FlowchartControl::collectObstacleRects(std::vector<tavo::Rect>& rects, ISchemaItem* begin, ISchemaItem* end,
                                            std::int32_t margin) {
    rects.clear();
    const ObstacleEnds ends{begin, end};
    if (ItemIndex* index = itemIndex.current(items)) {
        // The frames as the index last read them: a route point says when it moves.
        rects.reserve(index->routePoints().size());
        for (std::size_t at : index->routePoints())
            rects.push_back(ends.obstacle(index->idAt(at), index->frameAt(at), margin));
        return;
    }
    for (const auto& item : items) {
        if (!item || !tavo::queryInterface<IRoutePointItem>(item.get())) continue;
        tavo::Rect rect{};
        item->getRect(rect);
        rects.push_back(ends.obstacle(item->getId(), rect, margin));
    }
}

void FlowchartControl::collectObstacleRectsMeeting(std::vector<tavo::Rect>& rects, const tavo::Rect& area,
                                                   ISchemaItem* begin, ISchemaItem* end, std::int32_t margin) {
    ItemIndex* index = itemIndex.current(items);
    if (!index) {
        ItemHost::collectObstacleRectsMeeting(rects, area, begin, end, margin);
        return;
    }
    rects.clear();
    const ObstacleEnds ends{begin, end};
    std::vector<std::size_t> near;
    index->routePointsMeeting(obstacleSearchArea(area, margin), near);
    for (std::size_t at : near) {
        const tavo::Rect rect = ends.obstacle(index->idAt(at), index->frameAt(at), margin);
        if (closedBoxesMeet(rect, area)) rects.push_back(rect);
    }
}

void FlowchartControl::collectAttachedLines(std::uint32_t itemId, std::vector<AttachedLine>& lines) {
    lines.clear();
    const auto wanted = static_cast<std::int32_t>(itemId);
    const auto take = [&](ISchemaItem* item) {
        auto line = tavo::queryInterface<ILineItem>(item);
        if (!line) return;
        const auto lineId = static_cast<std::uint32_t>(item->getId());
        LineEndLink link;
        if (line->getBeginLink(link).itemId == wanted) lines.push_back({lineId, link.port, kLineBeginEnd});
        link = LineEndLink{};
        if (line->getEndLink(link).itemId == wanted) lines.push_back({lineId, link.port, kLineEndEnd});
    };
    if (ItemIndex* index = itemIndex.current(items)) {
        std::vector<std::size_t> attached;
        index->linesAttachedTo(wanted, attached);
        for (std::size_t at : attached) take(items[at].get());
        return;
    }
    for (const auto& item : items) take(item.get());
}

void FlowchartControl::collectOutgoingConnections(std::int32_t itemId, std::vector<std::uint32_t>& lineIds) {
    lineIds.clear();
    std::vector<AttachedLine> attached;
    collectAttachedLines(static_cast<std::uint32_t>(itemId), attached);
    for (const AttachedLine& record : attached) {
        if (record.endFlag != kLineBeginEnd) continue;
        auto line = tavo::queryInterface<ILineItem>(findItemById(static_cast<std::int32_t>(record.lineId)).get());
        if (line && !line->isDecorative()) lineIds.push_back(record.lineId);
    }
}

}  // namespace drafel
