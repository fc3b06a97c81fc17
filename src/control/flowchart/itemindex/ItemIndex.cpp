// Building the item index in one pass, reading an item again, and its queries.
#include "control/flowchart/itemindex/ItemIndex.h"

#include <algorithm>

namespace drafel {

namespace {

tavo::Rect grown(const tavo::Rect& rect, std::int32_t by) {
    return {rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

void eraseValue(std::vector<std::size_t>& values, std::size_t value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

}  // namespace

ItemIndex::ItemIndex(const ItemList& items) : byId_(2 * items.size() + 64), linesByEndItem_(2 * items.size() + 64) {
    entries_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Entry& entry = entries_[i];
        entry.item = items[i].get();
        if (!entry.item) continue;
        entry.line = tavo::queryInterface<ILineItem>(entry.item);
        entry.id = entry.item->getId();
        entry.routePoint = static_cast<bool>(tavo::queryInterface<IRoutePointItem>(entry.item));
        if (entry.routePoint) routePoints_.push_back(i);
        // The first of equal ids answers, as a scan from the front finds it.
        std::size_t& slot = byId_.at(entry.id);
        if (slot == 0) slot = i + 1;
        read(i);
    }
}

bool ItemIndex::describes(const ItemList& items) const {
    if (items.size() != entries_.size()) return false;
    return items.empty() ||
           (items.front().get() == entries_.front().item && items.back().get() == entries_.back().item);
}

void ItemIndex::read(std::size_t position) {
    Entry& entry = entries_[position];
    const auto key = static_cast<std::uint32_t>(position);
    entry.layer = paintLayerOf(entry.item);
    if (entry.line) {
        noteEnds(position, false);
        LineEndLink link;
        entry.beginItemId = entry.line->getBeginLink(link).itemId;
        link = LineEndLink{};
        entry.endItemId = entry.line->getEndLink(link).itemId;
        noteEnds(position, true);
        tavo::Rect bounds{};
        entry.line->getLineBounds(bounds);
        lines_.place(key, grown(bounds, kLineTouchReach));
    } else {
        tavo::Rect bounds{};
        entry.item->getBoundingRect(bounds);
        shapes_.place(key, bounds);
        if (entry.routePoint) entry.item->getRect(entry.frame);
    }
}

void ItemIndex::noteEnds(std::size_t position, bool add) {
    const Entry& entry = entries_[position];
    for (std::int32_t id : {entry.beginItemId, entry.endItemId}) {
        auto& lines = linesByEndItem_.at(id);
        if (add) {
            if (std::find(lines.begin(), lines.end(), position) == lines.end()) lines.push_back(position);
        } else {
            eraseValue(lines, position);
        }
    }
}

bool ItemIndex::refresh(ISchemaItem* item) {
    if (!item) return true;
    const std::int64_t position = positionOf(item->getId());
    if (position < 0 || entries_[static_cast<std::size_t>(position)].item != item) return false;
    read(static_cast<std::size_t>(position));
    return true;
}

bool ItemIndex::replaceAt(std::size_t position, ISchemaItem* item) {
    if (!item || position >= entries_.size()) return false;
    Entry& entry = entries_[position];
    if (!entry.item || entry.id != item->getId()) return false;
    auto line = tavo::queryInterface<ILineItem>(item);
    if (static_cast<bool>(line) != static_cast<bool>(entry.line) ||
        static_cast<bool>(tavo::queryInterface<IRoutePointItem>(item)) != entry.routePoint)
        return false;
    entry.item = item;
    entry.line = std::move(line);
    read(position);
    return true;
}

std::int64_t ItemIndex::positionOf(std::int32_t id) const {
    const std::size_t* slot = byId_.find(id);
    return slot && *slot ? static_cast<std::int64_t>(*slot) - 1 : -1;
}

void ItemIndex::linesAttachedTo(std::int32_t itemId, std::vector<std::size_t>& positions) const {
    positions.clear();
    const std::vector<std::size_t>* lines = linesByEndItem_.find(itemId);
    if (!lines) return;
    positions = *lines;
    std::sort(positions.begin(), positions.end());
}

void ItemIndex::gather(SpatialGrid& grid, const tavo::Rect& rect, std::vector<std::size_t>& positions) {
    grid.query(rect, found_);
    positions.assign(found_.begin(), found_.end());
    std::sort(positions.begin(), positions.end());
}

void ItemIndex::linesNear(const tavo::Rect& rect, std::vector<std::size_t>& positions) {
    gather(lines_, rect, positions);
}

void ItemIndex::shapesMeeting(const tavo::Rect& rect, std::vector<std::size_t>& positions) {
    gather(shapes_, rect, positions);
}

void ItemIndex::paintedMeeting(const tavo::Rect& rect, bool flowchart, std::vector<std::size_t>& positions) {
    gather(lines_, rect, positions);
    gather(shapes_, rect, shapesFound_);
    positions.insert(positions.end(), shapesFound_.begin(), shapesFound_.end());
    if (flowchart) {
        std::sort(positions.begin(), positions.end());
        return;
    }
    std::sort(positions.begin(), positions.end(), [this](std::size_t a, std::size_t b) {
        const auto layerA = entries_[a].layer, layerB = entries_[b].layer;
        return layerA != layerB ? layerA < layerB : a < b;
    });
}

}  // namespace drafel
