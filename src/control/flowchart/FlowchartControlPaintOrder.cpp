// The order in which the control paints its items. The mouse, cursor and hit tests
// walk the same list from its end, so the item painted last is asked first.
//
// A flowchart paints in z-order alone. A route map paints in four layers, each in
// z-order: decorations and decorative lines at the bottom, then connection lines
// that join two items, then connection lines with a free end (so that a dangling
// line is never hidden under a finished one), and the route points on top.
#include <algorithm>
#include <unordered_set>

#include "control/flowchart/FlowchartControl.h"
#include "control/flowchart/itemindex/PaintLayer.h"

namespace drafel {

namespace {

using ItemList = std::vector<tavo::InterfacePtr<ISchemaItem>>;

template <class Keep>
void collectInPaintOrder(const ItemList& all, bool flowchart, ItemList& ordered, Keep keep) {
    ordered.clear();
    if (flowchart) {
        for (const auto& item : all)
            if (keep(item)) ordered.push_back(item);
        return;
    }
    // One pass over the items gives each its layer; the layers then go out in order.
    std::vector<PaintLayer> layers;
    layers.reserve(all.size());
    for (const auto& item : all) layers.push_back(paintLayerOf(item.get()));
    for (PaintLayer layer : kRouteMapLayers)
        for (std::size_t i = 0; i < all.size(); ++i)
            if (layers[i] == layer && keep(all[i])) ordered.push_back(all[i]);
}

}  // namespace

void FlowchartControl::collectItemsInPaintOrder(ItemList& ordered) {
    collectInPaintOrder(items, ownerPart.isFlowchartMode(), ordered, [](const auto&) { return true; });
}

void FlowchartControl::collectItemsInPaintOrderMeeting(const tavo::Rect& rect, ItemList& ordered) {
    ItemIndex* index = tabOrder.isOn() ? nullptr : itemIndex.current(items);
    if (!index) {
        collectItemsInPaintOrder(ordered);
        return;
    }
    std::vector<std::size_t> positions;
    index->paintedMeeting(rect, ownerPart.isFlowchartMode(), positions);
    ordered.clear();
    ordered.reserve(positions.size());
    for (std::size_t at : positions) ordered.push_back(items[at]);
}

void FlowchartControl::collectSelectedItemsInPaintOrder(ItemList& ordered) {
    if (ItemIndex* index = itemIndex.current(items)) {
        // The selected items' positions by their ids; a selected item the index does
        // not hold under its id (one outside the list among them) leaves it to the walk.
        std::vector<std::size_t> positions;
        positions.reserve(selection.size());
        bool allHeld = true;
        for (const auto& held : selection) {
            if (!held) continue;
            const std::int64_t at = index->positionOf(held->getId());
            allHeld = at >= 0 && items[static_cast<std::size_t>(at)].get() == held.get();
            if (!allHeld) break;
            positions.push_back(static_cast<std::size_t>(at));
        }
        if (allHeld) {
            std::sort(positions.begin(), positions.end());
            positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
            index->sortInPaintOrder(positions, ownerPart.isFlowchartMode());
            ordered.clear();
            ordered.reserve(positions.size());
            for (std::size_t at : positions) ordered.push_back(items[at]);
            return;
        }
    }
    const std::unordered_set<ISchemaItem*> held = selectedItemSet();
    const auto selected = [&held](const tavo::InterfacePtr<ISchemaItem>& item) { return held.count(item.get()) != 0; };
    collectInPaintOrder(items, ownerPart.isFlowchartMode(), ordered, selected);
}

}  // namespace drafel
