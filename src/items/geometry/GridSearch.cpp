#include "items/geometry/GridSearch.h"

#include <algorithm>
#include <limits>

namespace drafel {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The first grid index whose point x = origin + step × i is at least `edge`.
std::int64_t firstIndexFrom(std::int64_t edge, std::int64_t origin, std::int64_t step) {
    return -floorDiv(origin - edge, step);
}

std::int32_t clampIndex(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min() / 2;
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max() / 2;
    return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

}  // namespace

GridCells::GridCells(const tavo::Point& origin, std::int32_t step, const tavo::Rect& area,
                     const std::vector<tavo::Rect>& obstacles) {
    // Grid indices of the points x with left <= x < right, and the same for y.
    auto range = [&](std::int32_t lo, std::int32_t hi, std::int32_t o, std::int32_t& first, std::int32_t& last) {
        first = clampIndex(firstIndexFrom(lo, o, step));
        last = clampIndex(firstIndexFrom(hi, o, step) - 1);
    };
    range(area.left, area.right, origin.x, iLo_, iHi_);
    range(area.top, area.bottom, origin.y, jLo_, jHi_);
    if (iLo_ > iHi_ || jLo_ > jHi_) {
        iLo_ = jLo_ = 0;
        iHi_ = jHi_ = -1;
        return;
    }

    boxes_.reserve(obstacles.size());
    for (const auto& r : obstacles) {
        std::int32_t i0, i1, j0, j1;
        range(r.left, r.right, origin.x, i0, i1);
        range(r.top, r.bottom, origin.y, j0, j1);
        i0 = std::max(i0, iLo_);
        i1 = std::min(i1, iHi_);
        j0 = std::max(j0, jLo_);
        j1 = std::min(j1, jHi_);
        if (i0 > i1 || j0 > j1) continue;
        boxes_.push_back({i0 - iLo_, j0 - jLo_, i1 - iLo_ + 1, j1 - jLo_ + 1});
    }
    buildBucketIndex();

    tableShift_ = 64 - 6;  // 64 slots to begin with
    tableKeys_.assign(std::size_t{1} << (64 - tableShift_), kNoKey);
    tableTiles_.assign(tableKeys_.size(), -1);
}

void GridCells::buildBucketIndex() {
    const std::int64_t tilesX = ((std::int64_t{iHi_} - iLo_) >> kTileShift) + 1;
    const std::int64_t tilesY = ((std::int64_t{jHi_} - jLo_) >> kTileShift) + 1;
    // Coarse enough that the index stays about as large as the obstacle list.
    const std::int64_t limit = std::max<std::int64_t>(1024, 4 * static_cast<std::int64_t>(boxes_.size()));
    auto count = [](std::int64_t tiles, std::int64_t per) { return (tiles + per - 1) / per; };
    while (count(tilesX, bucketTiles_) * count(tilesY, bucketTiles_) > limit) bucketTiles_ *= 2;
    bucketsX_ = static_cast<std::int32_t>(count(tilesX, bucketTiles_));
    bucketsY_ = static_cast<std::int32_t>(count(tilesY, bucketTiles_));

    const std::int32_t span = kTileShift;
    auto forEachBucket = [&](const CellBox& b, auto&& visit) {
        const std::int32_t bx0 = (b.i0 >> span) / bucketTiles_, bx1 = ((b.i1 - 1) >> span) / bucketTiles_;
        const std::int32_t by0 = (b.j0 >> span) / bucketTiles_, by1 = ((b.j1 - 1) >> span) / bucketTiles_;
        for (std::int32_t by = by0; by <= by1; ++by)
            for (std::int32_t bx = bx0; bx <= bx1; ++bx) visit(std::size_t(by) * bucketsX_ + bx);
    };
    bucketStart_.assign(std::size_t(bucketsX_) * bucketsY_ + 1, 0);
    for (const auto& b : boxes_) forEachBucket(b, [&](std::size_t k) { ++bucketStart_[k + 1]; });
    for (std::size_t k = 1; k < bucketStart_.size(); ++k) bucketStart_[k] += bucketStart_[k - 1];
    bucketBoxes_.resize(static_cast<std::size_t>(bucketStart_.back()));
    std::vector<std::int32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t n = 0; n < boxes_.size(); ++n)
        forEachBucket(boxes_[n], [&](std::size_t k) { bucketBoxes_[fill[k]++] = static_cast<std::int32_t>(n); });
}

std::size_t GridCells::slotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> tableShift_);
}

std::int32_t GridCells::findTile(std::uint64_t key) const {
    if (key == cachedKey_) return cachedTile_;
    const std::size_t mask = tableKeys_.size() - 1;
    for (std::size_t s = slotOf(key);; s = (s + 1) & mask) {
        if (tableKeys_[s] == key) {
            cachedKey_ = key;
            cachedTile_ = tableTiles_[s];
            return cachedTile_;
        }
        if (tableKeys_[s] == kNoKey) return -1;
    }
}

void GridCells::growTileTable() {
    std::vector<std::uint64_t> keys(tableKeys_.size() * 2, kNoKey);
    std::vector<std::int32_t> tiles(keys.size(), -1);
    --tableShift_;
    const std::size_t mask = keys.size() - 1;
    for (std::size_t n = 0; n < tableKeys_.size(); ++n) {
        if (tableKeys_[n] == kNoKey) continue;
        std::size_t s = slotOf(tableKeys_[n]);
        while (keys[s] != kNoKey) s = (s + 1) & mask;
        keys[s] = tableKeys_[n];
        tiles[s] = tableTiles_[n];
    }
    tableKeys_.swap(keys);
    tableTiles_.swap(tiles);
}

std::int32_t GridCells::makeTile(std::int32_t ti, std::int32_t tj) {
    if (2 * (tileCount_ + 1) > tableKeys_.size()) growTileTable();
    const std::uint64_t key = tileKey(ti, tj);
    const std::size_t mask = tableKeys_.size() - 1;
    std::size_t s = slotOf(key);
    while (tableKeys_[s] != kNoKey) s = (s + 1) & mask;
    const auto tile = static_cast<std::int32_t>(tileCount_++);
    tableKeys_[s] = key;
    tableTiles_[s] = tile;
    cachedKey_ = key;
    cachedTile_ = tile;

    const std::size_t base = std::size_t(tile) * kTileCells;
    cells_.resize(base + kTileCells, kFree);
    const std::int32_t ti0 = ti << kTileShift, tj0 = tj << kTileShift;
    const std::size_t bucket = std::size_t(tj / bucketTiles_) * bucketsX_ + ti / bucketTiles_;
    for (std::int32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k) {
        const CellBox& b = boxes_[bucketBoxes_[k]];
        const std::int32_t i0 = std::max(b.i0, ti0), i1 = std::min(b.i1, ti0 + kTileSide);
        const std::int32_t j0 = std::max(b.j0, tj0), j1 = std::min(b.j1, tj0 + kTileSide);
        for (std::int32_t j = j0; j < j1; ++j)
            for (std::int32_t i = i0; i < i1; ++i) cells_[base + cellOffset(i, j)] = kBlocked;
    }
    return tile;
}

std::int32_t GridCells::value(std::int32_t i, std::int32_t j) const {
    const std::int32_t ri = i - iLo_, rj = j - jLo_;
    const std::int32_t tile = findTile(tileKey(ri >> kTileShift, rj >> kTileShift));
    if (tile < 0) return kFree;  // nothing was written there yet
    return cells_[std::size_t(tile) * kTileCells + cellOffset(ri, rj)];
}

std::int32_t& GridCells::at(std::int32_t i, std::int32_t j) {
    const std::int32_t ri = i - iLo_, rj = j - jLo_;
    const std::int32_t ti = ri >> kTileShift, tj = rj >> kTileShift;
    std::int32_t tile = findTile(tileKey(ti, tj));
    if (tile < 0) tile = makeTile(ti, tj);
    return cells_[std::size_t(tile) * kTileCells + cellOffset(ri, rj)];
}

}  // namespace drafel
