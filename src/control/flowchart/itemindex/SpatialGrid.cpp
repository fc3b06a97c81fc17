// The buckets of the spatial grid, and its queries.
#include "control/flowchart/itemindex/SpatialGrid.h"

#include <algorithm>

namespace drafel {

namespace {

// The cell number of a coordinate: rounded down, also below zero (and at the lowest
// coordinate, whose negation has no 32-bit value).
std::int32_t cellOf(std::int32_t coordinate) {
    // Plain division would round towards zero and put -1 in cell 0. Here -1 and -256 both give
    // cell -1, and -257 gives -2.
    return coordinate >= 0 ? coordinate / SpatialGrid::kCellSize : -(-(coordinate + 1) / SpatialGrid::kCellSize) - 1;
}

// Whether the rectangles share an area, a border or a corner.
bool meet(const tavo::Rect& a, const tavo::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Fills the gap with the last key, so the order in a bucket is not kept. One removal is enough,
// since place takes a key out before entering it again.
void eraseKey(std::vector<std::uint32_t>& keys, std::uint32_t key) {
    const auto at = std::find(keys.begin(), keys.end(), key);
    if (at == keys.end()) return;
    *at = keys.back();
    keys.pop_back();
}

}  // namespace

SpatialGrid::Cells SpatialGrid::cellsOf(const tavo::Rect& rect) {
    return {cellOf(rect.left), cellOf(rect.top), cellOf(rect.right), cellOf(rect.bottom)};
}

std::int64_t SpatialGrid::cellCount(const Cells& cells) {
    // Both ends are inclusive, hence the added ones; 64 bits hold the product even for the whole
    // coordinate range.
    return (std::int64_t{cells.right} - cells.left + 1) * (std::int64_t{cells.bottom} - cells.top + 1);
}

std::int64_t SpatialGrid::cellKey(std::int32_t column, std::int32_t row) {
    // The row goes through an unsigned type so that a negative one does not spread its sign bits
    // over the column in the upper half.
    return (static_cast<std::int64_t>(column) << 32) | static_cast<std::uint32_t>(row);
}

void SpatialGrid::place(std::uint32_t key, const tavo::Rect& rect) {
    // Must come before the entry is overwritten, because the old buckets are worked out from the
    // stored rectangle.
    remove(key);
    if (rect.left > rect.right || rect.top > rect.bottom) return;
    if (key >= entries_.size()) entries_.resize(key + 1);
    Entry& entry = entries_[key];
    entry.rect = rect;
    entry.present = true;
    const Cells cells = cellsOf(rect);
    const std::int64_t count = cellCount(cells);
    // A shape over 8 by 8 cells still goes into buckets; a level line from 0 to 16640 covers 66
    // cells and goes to the list.
    entry.oversized = count > kMaxCellsPerEntry;
    if (entry.oversized) {
        oversized_.push_back(key);
        return;
    }
    for (std::int32_t row = cells.top; row <= cells.bottom; ++row)
        for (std::int32_t column = cells.left; column <= cells.right; ++column)
            buckets_[cellKey(column, row)].push_back(key);
}

void SpatialGrid::remove(std::uint32_t key) {
    if (key >= entries_.size() || !entries_[key].present) return;
    Entry& entry = entries_[key];
    entry.present = false;
    if (entry.oversized) {
        eraseKey(oversized_, key);
        return;
    }
    const Cells cells = cellsOf(entry.rect);
    for (std::int32_t row = cells.top; row <= cells.bottom; ++row)
        for (std::int32_t column = cells.left; column <= cells.right; ++column) {
            const auto bucket = buckets_.find(cellKey(column, row));
            if (bucket != buckets_.end()) eraseKey(bucket->second, key);
        }
}

void SpatialGrid::query(const tavo::Rect& rect, std::vector<std::uint32_t>& keys) {
    keys.clear();
    if (rect.left > rect.right || rect.top > rect.bottom) return;
    if (seen_.size() < entries_.size()) seen_.resize(entries_.size(), 0);
    // Stamping saves clearing seen_ for each query. When the counter wraps to 0, old stamps could
    // match again, so they are cleared and counting restarts at 1, leaving 0 for keys not yet
    // seen.
    if (++queryStamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        queryStamp_ = 1;
    }
    const auto take = [&](std::uint32_t key) {
        if (seen_[key] == queryStamp_) return;
        // Stamped before the test, so a key that fails it is not tested again in the next bucket.
        seen_[key] = queryStamp_;
        if (meet(entries_[key].rect, rect)) keys.push_back(key);
    };
    for (std::uint32_t key : oversized_) take(key);
    const Cells cells = cellsOf(rect);
    const std::int64_t count = cellCount(cells);
    // Bounds the work for a huge rectangle: with 300 buckets, a query over 10,000 cells reads 300
    // buckets instead of making 10,000 lookups.
    if (count > static_cast<std::int64_t>(buckets_.size())) {
        // A query wider than the filled buckets reads the buckets instead of the cells.
        for (const auto& [cell, bucket] : buckets_)
            for (std::uint32_t key : bucket) take(key);
        return;
    }
    for (std::int32_t row = cells.top; row <= cells.bottom; ++row)
        for (std::int32_t column = cells.left; column <= cells.right; ++column) {
            const auto bucket = buckets_.find(cellKey(column, row));
            if (bucket == buckets_.end()) continue;
            for (std::uint32_t key : bucket->second) take(key);
        }
}

}  // namespace drafel
