// Finding items: by id, by a port under a dragged line end, by the body under a
// point, and how large the schema and its items are. These only read the item list.
#include <algorithm>
#include <iterator>

#include "control/flowchart/FlowchartControl.h"

#include "tavo/exception.h"

namespace drafel {

namespace {

// The face of the item that callers of a look-up get: the first-methods id, which
// the item answers with the same pointer as its whole interface.
tavo::InterfacePtr<ISchemaItem> coreFaceOf(ISchemaItem* item) {
    void* out = nullptr;
    if (!item || FAILED(item->QueryInterface(ISchemaItem::coreIid, &out)) || !out) return {};
    return tavo::InterfacePtr<ISchemaItem>::adopt(static_cast<ISchemaItem*>(out));
}

// Raises the extent to the rectangle's right and bottom edges; it never shrinks, so
// items at negative coordinates leave it at 0.
void growExtentTo(tavo::Size& extent, const tavo::Rect& rect) {
    extent.cx = std::max(extent.cx, rect.right);
    extent.cy = std::max(extent.cy, rect.bottom);
}

// Beyond every line's distance: a line no segment of which lies beside the point.
constexpr std::int32_t kFarAway = 1000000;

// How far past an item's frame the area of one of its ports reaches: its handle
// square (the selection margin, 5) grown by the reach of a port (at most 20), with
// room to spare. The bounding rectangle holds the frame.
constexpr std::int32_t kPortSearchReach = 32;

// Adds the positions of `more` to `positions`, both ascending, each once.
void mergeInto(std::vector<std::size_t>& positions, const std::vector<std::size_t>& more) {
    if (more.empty()) return;
    std::vector<std::size_t> merged;
    merged.reserve(positions.size() + more.size());
    std::set_union(positions.begin(), positions.end(), more.begin(), more.end(), std::back_inserter(merged));
    positions.swap(merged);
}

// The square of `by` on every side of the point (closed).
tavo::Rect inflatedBy(const tavo::Point& point, std::int32_t by) {
    return {point.x - by, point.y - by, point.x + by, point.y + by};
}

}  // namespace

tavo::InterfacePtr<ISchemaItem> FlowchartControl::findItemById(std::int32_t id) {
    if (ItemIndex* index = itemIndex.current(items)) {
        const std::int64_t at = index->positionOf(id);
        ISchemaItem* item = at < 0 ? nullptr : items[static_cast<std::size_t>(at)].get();
        // An id changed since the index read it is looked for the long way.
        if (item && item->getId() == id) return coreFaceOf(item);
    }
    for (const auto& item : items) {
        if (item && static_cast<std::uint32_t>(item->getId()) == static_cast<std::uint32_t>(id))
            return coreFaceOf(item.get());
    }
    return {};
}

std::int32_t FlowchartControl::hitTestItem(const tavo::Point& point, tavo::InterfacePtr<ISchemaItem>& item,
                                           std::uint32_t lineId, std::int32_t endFlag) {
    const auto hits = [&](const tavo::InterfacePtr<ISchemaItem>& candidate) {
        const std::int32_t port = candidate->hitTestPort(point, lineId, endFlag);
        if (port != 0) item = candidate;
        return port;
    };
    // Top-most first: the item drawn last wins where port areas overlap. A line has
    // no ports, so the dragged line never finds itself.
    if (ItemIndex* index = itemIndex.current(items)) {
        std::vector<std::size_t> near, unplaced;
        index->shapesMeeting(inflatedBy(point, kPortSearchReach), near);
        index->unplacedItems(unplaced);
        mergeInto(near, unplaced);
        for (auto at = near.rbegin(); at != near.rend(); ++at)
            if (const std::int32_t port = hits(items[*at])) return port;
        return 0;
    }
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!*it) continue;
        if (const std::int32_t port = hits(*it)) return port;
    }
    return 0;
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::findItemAtPoint(pixan::_VDC device, const tavo::Point& point) {
    const tavo::Rect probe{point.x, point.y, point.x + 1, point.y + 1};
    std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
    collectItemsInPaintOrderMeeting(probe, ordered);
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        if (!*it || !(*it)->intersectsRect(device, probe)) continue;
        // Lines lie close together and over shapes: with nothing selected the user
        // means the line nearest the pointer, not merely the top-most one touched.
        if (selection.empty() && tavo::queryInterface<ILineItem>(it->get())) return findNearestLine(point);
        return coreFaceOf(it->get());
    }
    return {};
}

tavo::InterfacePtr<ISchemaItem> FlowchartControl::findNearestLine(const tavo::Point& point) {
    std::vector<tavo::InterfacePtr<ISchemaItem>> ordered;
    collectLinesThatCanBeNearest(point, ordered);
    std::int32_t best = kFarAway;
    ISchemaItem* nearest = nullptr;
    // From the top down with a strict comparison: of equally near lines the upper wins.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        auto line = tavo::queryInterface<ILineItem>(it->get());
        if (!line) continue;
        const std::int32_t distance = line->distanceToPoint(point);
        if (distance < best) {
            best = distance;
            nearest = it->get();
        }
    }
    return coreFaceOf(nearest);
}

void FlowchartControl::collectLinesThatCanBeNearest(const tavo::Point& point,
                                                    std::vector<tavo::InterfacePtr<ISchemaItem>>& ordered) {
    ItemIndex* index = itemIndex.current(items);
    if (!index) {
        collectItemsInPaintOrder(ordered);
        return;
    }
    // A line's distance is that of a segment the point lies beside, never less than
    // the point's distance from the line's bounds on either axis, or that of its
    // label. So the nearest line is no farther than `reach`, the least distance of
    // the lines near the point, of those with a title and of those without a model
    // (which the index cannot place); those, and the lines whose bounds lie within
    // `reach`, are the candidates.
    std::vector<std::size_t> always, unplaced, candidates;
    index->titledLines(always);
    index->unplacedItems(unplaced);
    mergeInto(always, unplaced);
    index->linesNear(inflatedBy(point, 0), candidates);
    std::int32_t reach = kFarAway;
    for (const std::vector<std::size_t>* group : {&candidates, &always})
        for (std::size_t at : *group)
            if (auto line = tavo::queryInterface<ILineItem>(items[at].get()))
                reach = std::min(reach, line->distanceToPoint(point));
    index->linesNear(inflatedBy(point, reach), candidates);
    mergeInto(candidates, always);
    index->sortInPaintOrder(candidates, ownerPart.isFlowchartMode());
    ordered.clear();
    ordered.reserve(candidates.size());
    for (std::size_t at : candidates) ordered.push_back(items[at]);
}

void OwnerPart::getSchemaExtent(tavo::Size& extent) {
    FlowchartControl& c = control();
    tavo::Rect visible{};
    c.getClientRect(visible);
    c.deviceToModelRect(visible);

    extent = tavo::Size{};
    if (ItemIndex* index = c.itemIndex.current(c.items)) {
        // The bounds as the index last read them: an item says when they change. An
        // item without a model is asked.
        extent = index->boundsExtent();
        std::vector<std::size_t> unplaced;
        index->unplacedItems(unplaced);
        for (std::size_t at : unplaced) {
            tavo::Rect bounds{};
            c.items[at]->getBoundingRect(bounds);
            growExtentTo(extent, bounds);
        }
    } else {
        for (const auto& item : c.items) {
            if (!item) continue;
            tavo::Rect bounds{};
            item->getBoundingRect(bounds);
            growExtentTo(extent, bounds);
        }
    }
    extent.cx = std::max(extent.cx, visible.width());
    extent.cy = std::max(extent.cy, visible.height());
}

void OwnerPart::getItemsExtent(tavo::Size& extent) {
    extent = tavo::Size{};
    for (const auto& item : control().items) {
        if (!item) continue;
        tavo::Rect bounds{};
        // A line's own polyline, without the label that its bounding frame adds.
        if (auto line = tavo::queryInterface<ILineItem>(item.get())) line->getLineBounds(bounds);
        else item->getBoundingRect(bounds);
        growExtentTo(extent, bounds);
    }
}

}  // namespace drafel
