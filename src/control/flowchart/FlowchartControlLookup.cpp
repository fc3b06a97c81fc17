// Finding items: by id, by a port under a dragged line end, by the body under a
// point, and how large the schema and its items are. These only read the item list.
#include <algorithm>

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
    // Top-most first: the item drawn last wins where port areas overlap. A line has
    // no ports, so the dragged line never finds itself.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!*it) continue;
        const std::int32_t port = (*it)->hitTestPort(point, lineId, endFlag);
        if (port != 0) {
            item = *it;
            return port;
        }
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
    collectItemsInPaintOrder(ordered);
    constexpr std::int32_t kFarAway = 1000000;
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

void OwnerPart::getSchemaExtent(tavo::Size& extent) {
    FlowchartControl& c = control();
    tavo::Rect visible{};
    c.getClientRect(visible);
    c.deviceToModelRect(visible);

    extent = tavo::Size{};
    for (const auto& item : c.items) {
        if (!item) continue;
        tavo::Rect bounds{};
        item->getBoundingRect(bounds);
        growExtentTo(extent, bounds);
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
