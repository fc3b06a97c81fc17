// Building the item index in one pass, reading an item again, and its queries.
#include "control/flowchart/itemindex/ItemIndex.h"

#include <algorithm>
#include <limits>

namespace drafel {

namespace {

// Grows the rectangle by `by` on every side, stopping at the ends of the coordinate
// range (a stored line may run to them).
tavo::Rect grown(const tavo::Rect& rect, std::int32_t by) {
    // The sum is made in 64 bits and then clamped: a left edge already at the lowest 32-bit value,
    // moved by -11, stays there instead of wrapping round to a large positive number.
    const auto moved = [](std::int32_t value, std::int64_t shift) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + shift,
                                                                  std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    return {moved(rect.left, -by), moved(rect.top, -by), moved(rect.right, by), moved(rect.bottom, by)};
}

// A frame may be stored with its corners swapped, and the grid leaves out a rectangle whose left
// exceeds its right. Left 50 and right 10 become 10 and 50.
tavo::Rect normalised(const tavo::Rect& rect) {
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
            std::max(rect.top, rect.bottom)};
}

void eraseValue(std::vector<std::size_t>& values, std::size_t value) {
    values.erase(std::remove(values.begin(), values.end(), value), values.end());
}

}  // namespace

// The dense part of both tables is sized once and does not grow with appendFrom. Ten items give 85
// slots, for the ids -1 to 83; other ids go to the map.
ItemIndex::ItemIndex(const ItemList& items) : byId_(2 * items.size() + 64), linesByEndItem_(2 * items.size() + 64) {
    entries_.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) enter(i, items[i].get());
}

// A null item keeps its place, so that positions still match the list, but it gets no id, grid
// entry or extent, and no query gives it.
void ItemIndex::enter(std::size_t position, ISchemaItem* item) {
    Entry& entry = entries_[position];
    entry.item = item;
    if (!item) return;
    entry.line = tavo::queryInterface<ILineItem>(item);
    entry.id = item->getId();
    entry.routePoint = static_cast<bool>(tavo::queryInterface<IRoutePointItem>(item));
    if (entry.routePoint) routePoints_.push_back(position);
    // The first of equal ids answers, as a scan from the front finds it.
    std::size_t& slot = byId_.at(entry.id);
    // Stored one higher than the position, since 0 means that no item has the id; positionOf takes
    // the one off again.
    if (slot == 0) slot = position + 1;
    read(position);
}

// Compares only the length and the first and last items. A change in the middle goes unnoticed
// here, so whoever makes one must refresh the item or drop the index.
bool ItemIndex::describes(const ItemList& items) const {
    if (items.size() != entries_.size()) return false;
    return items.empty() ||
           (items.front().get() == entries_.front().item && items.back().get() == entries_.back().item);
}

// With three entries and a list of five, items 0 and 2 are compared with the first and last
// entries. A list of equal length is left to describes.
bool ItemIndex::isPrefixOf(const ItemList& items) const {
    if (items.size() <= entries_.size()) return false;
    return entries_.empty() ||
           (items.front().get() == entries_.front().item && items[entries_.size() - 1].get() == entries_.back().item);
}

// Positions already given out stay as they were, but the resize may move the entries, so no
// reference to one may be held across this call.
void ItemIndex::appendFrom(const ItemList& items) {
    const std::size_t from = entries_.size();
    entries_.resize(items.size());
    for (std::size_t i = from; i < items.size(); ++i) enter(i, items[i].get());
}

// Brings all that is kept about one item up to date, for a first reading and a repeated one alike.
// Each step therefore takes out or overwrites what the last reading left. The position serves as
// the key in all three grids.
void ItemIndex::read(std::size_t position) {
    Entry& entry = entries_[position];
    const auto key = static_cast<std::uint32_t>(position);
    entry.layer = paintLayerOf(entry.item);
    tavo::InterfacePtr<IUnknown> model;
    entry.item->getModel(model);
    const bool placed = static_cast<bool>(model);
    if (placed) unplaced_.erase(position);
    else unplaced_.insert(position);
    if (entry.line) {
        // The line must leave the lists of its old ends before the ids are overwritten, or it
        // would stay listed under items it no longer joins. On a first reading both ids are -1 and
        // nothing is found to remove.
        noteEnds(position, false);
        LineEndLink link;
        entry.beginItemId = entry.line->getBeginLink(link).itemId;
        // Cleared so that the second call starts from the same defaults as the first.
        link = LineEndLink{};
        entry.endItemId = entry.line->getEndLink(link).itemId;
        noteEnds(position, true);
        tavo::Rect bounds{};
        entry.line->getLineBounds(bounds);
        // The grid holds the polyline's bounds with the touch reach already added, so linesNear
        // passes its rectangle on unchanged. The extent below uses the full bounding rectangle
        // instead.
        lines_.place(key, grown(bounds, kLineTouchReach));
        tavo::Rect withLabel{};
        entry.item->getBoundingRect(withLabel);
        noteBounds(entry, withLabel, placed);
        orsa::BasicString title;
        entry.item->getTitleText(title);
        entry.titled = !title.empty();
        if (entry.titled) titledLines_.insert(position);
        else titledLines_.erase(position);
    } else {
        tavo::Rect bounds{};
        entry.item->getBoundingRect(bounds);
        shapes_.place(key, bounds);
        noteBounds(entry, bounds, placed);
        if (entry.routePoint) {
            entry.item->getRect(entry.frame);
            // Only the grid gets the normalised frame; frameAt gives it as the item reported it.
            routePointFrames_.place(key, normalised(entry.frame));
        }
    }
}

// Compares with the old bounds, so it must run before they are overwritten. With an extent of 500,
// an item whose right edge goes from 500 to 400 makes it stale, while one going to 600 simply
// raises it.
void ItemIndex::noteBounds(Entry& entry, const tavo::Rect& bounds, bool placed) {
    // The extent shrinks only when an item at its edge moves inwards or leaves it.
    if (entry.bounded && ((entry.bounds.right == extent_.cx && (!placed || bounds.right < extent_.cx)) ||
                          (entry.bounds.bottom == extent_.cy && (!placed || bounds.bottom < extent_.cy))))
        extentStale_ = true;
    entry.bounds = bounds;
    entry.bounded = placed;
    if (!placed) return;
    extent_.cx = std::max(extent_.cx, bounds.right);
    extent_.cy = std::max(extent_.cy, bounds.bottom);
}

// The scan over all entries is put off until the extent is asked for, so many inward moves in a
// row cost one scan.
tavo::Size ItemIndex::boundsExtent() {
    if (extentStale_) {
        extent_ = tavo::Size{};
        for (const Entry& entry : entries_) {
            if (!entry.bounded) continue;
            extent_.cx = std::max(extent_.cx, entry.bounds.right);
            extent_.cy = std::max(extent_.cy, entry.bounds.bottom);
        }
        extentStale_ = false;
    }
    return extent_;
}

void ItemIndex::noteEnds(std::size_t position, bool add) {
    const Entry& entry = entries_[position];
    for (std::int32_t id : {entry.beginItemId, entry.endItemId}) {
        auto& lines = linesByEndItem_.at(id);
        if (add) {
            // Both ends may have the same id, as when both are free (-1); the line is still listed
            // once.
            if (std::find(lines.begin(), lines.end(), position) == lines.end()) lines.push_back(position);
        } else {
            eraseValue(lines, position);
        }
    }
}

// Null counts as done, so the holder keeps its index. An item whose id has changed, or one that
// shares its id with an earlier item, is not found as itself and gives false.
bool ItemIndex::refresh(ISchemaItem* item) {
    if (!item) return true;
    const std::int64_t position = positionOf(item->getId());
    if (position < 0 || entries_[static_cast<std::size_t>(position)].item != item) return false;
    read(static_cast<std::size_t>(position));
    return true;
}

// All checks come before the first write. As id and sort stay the same, byId_ and routePoints_
// remain right, and the old end ids still in the entry let read unlist the old line's ends.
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
    // The list is in order of reading, and a line read again moves to its back, so it is sorted
    // into list order here.
    std::sort(positions.begin(), positions.end());
}

// Uses the shared buffer found_, so one query must finish before another starts on the same index.
void ItemIndex::gather(SpatialGrid& grid, const tavo::Rect& rect, std::vector<std::size_t>& positions,
                       Unplaced unplaced) {
    grid.query(rect, found_);
    positions.assign(found_.begin(), found_.end());
    // Items without a model answer from no stored geometry: every query takes them.
    if (unplaced != Unplaced::none)
        for (std::size_t at : unplaced_)
            if (static_cast<bool>(entries_[at].line) == (unplaced == Unplaced::lines)) positions.push_back(at);
    std::sort(positions.begin(), positions.end());
    // An item without a model may also be in the grid with the rectangle it last gave, and so be
    // found twice.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

void ItemIndex::linesNear(const tavo::Rect& rect, std::vector<std::size_t>& positions) {
    gather(lines_, rect, positions, Unplaced::lines);
}

void ItemIndex::shapesMeeting(const tavo::Rect& rect, std::vector<std::size_t>& positions) {
    gather(shapes_, rect, positions, Unplaced::shapes);
}

void ItemIndex::routePointsMeeting(const tavo::Rect& rect, std::vector<std::size_t>& positions) {
    // The query is normalised too, as the grid finds nothing for a reversed rectangle.
    gather(routePointFrames_, normalised(rect), positions, Unplaced::none);
}

void ItemIndex::paintedMeeting(const tavo::Rect& rect, bool flowchart, std::vector<std::size_t>& positions) {
    gather(lines_, rect, positions, Unplaced::lines);
    // Needs a vector of its own, since gather overwrites its target and would lose the lines. No
    // position is in both results, as an entry is either a line or a shape.
    gather(shapes_, rect, shapesFound_, Unplaced::shapes);
    positions.insert(positions.end(), shapesFound_.begin(), shapesFound_.end());
    sortInPaintOrder(positions, flowchart);
}

void ItemIndex::sortInPaintOrder(std::vector<std::size_t>& positions, bool flowchart) const {
    if (flowchart) {
        std::sort(positions.begin(), positions.end());
        return;
    }
    // Layers compare in the order PaintLayer declares them, bottom first. A route point at 2, a
    // decoration at 5 and a joined line at 7 come out as 5, 7, 2.
    std::sort(positions.begin(), positions.end(), [this](std::size_t a, std::size_t b) {
        const auto layerA = entries_[a].layer, layerB = entries_[b].layer;
        return layerA != layerB ? layerA < layerB : a < b;
    });
}

void ItemIndex::titledLines(std::vector<std::size_t>& positions) const {
    // The set is ordered, so the positions come out ascending without a sort.
    positions.assign(titledLines_.begin(), titledLines_.end());
}

void ItemIndex::unplacedItems(std::vector<std::size_t>& positions) const {
    positions.assign(unplaced_.begin(), unplaced_.end());
}

}  // namespace drafel
