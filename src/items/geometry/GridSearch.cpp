/*
 * Keeps one 32-bit value per grid cell of an area, in square tiles that makeTile creates one at a
 * time with the cells under obstacles already marked blocked. The grid is fixed first by frame,
 * which turns the area into index ranges and picks a table for finding tiles: a plain array when
 * there are few, an open-addressing hash otherwise. Obstacles come either from a bucket index
 * built once in the constructor or from a query run for the tile being made. Both ways end in
 * markObstacle, so they share one rule for which cells an obstacle covers.
 */
#include "items/geometry/GridSearch.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace drafel {

namespace {

// Integer division in C++ truncates toward zero, so a negative inexact quotient is lowered by one:
// -7 / 2 gives -3 and becomes -4.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The first grid index whose point x = origin + step × i is at least `edge`.
std::int64_t firstIndexFrom(std::int64_t edge, std::int64_t origin, std::int64_t step) {
    // Rounds (edge - origin) / step up by negating a floor. With edge 10, origin 3 and step 4,
    // floorDiv(-7, 4) is -2, so the index is 2 and its point is 11; index 1 would give 7, short of
    // the edge.
    return -floorDiv(origin - edge, step);
}

// Half the 32-bit range leaves room to step to a neighbouring index, and even the difference
// between the two limits, 2147483647, still fits.
std::int32_t clampIndex(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min() / 2;
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max() / 2;
    return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

}  // namespace

GridCells::GridCells(const tavo::Point& origin, std::int32_t step, const tavo::Rect& area,
                     const std::vector<tavo::Rect>& obstacles)
    : origin_(origin), step_(step), area_(area) {
    // The index needs a positive extent and the members set by frame, so it is built afterwards
    // and skipped for an area without grid points.
    if (frame()) buildBucketIndex(obstacles);
}

GridCells::GridCells(const tavo::Point& origin, std::int32_t step, const tavo::Rect& area, ObstacleQuery obstacles)
    : origin_(origin), step_(step), area_(area), query_(std::move(obstacles)) {
    frame();
}

bool GridCells::frame() {
    // Grid indices of the points x with left <= x < right, and the same for y.
    auto range = [&](std::int32_t lo, std::int32_t hi, std::int32_t o, std::int32_t& first, std::int32_t& last) {
        first = clampIndex(firstIndexFrom(lo, o, step_));
        last = clampIndex(firstIndexFrom(hi, o, step_) - 1);
    };
    range(area_.left, area_.right, origin_.x, iLo_, iHi_);
    range(area_.top, area_.bottom, origin_.y, jLo_, jHi_);
    // The range 0 to -1 on both axes contains no index, and no tile table is set up for it.
    if (iLo_ > iHi_ || jLo_ > jHi_) {
        iLo_ = jLo_ = 0;
        iHi_ = jHi_ = -1;
        return false;
    }
    tilesX_ = ((std::int64_t{iHi_} - iLo_) >> kTileShift) + 1;
    tilesY_ = ((std::int64_t{jHi_} - jLo_) >> kTileShift) + 1;

    plain_ = tilesX_ * tilesY_ <= kPlainTableLimit;
    // A null entry stands for a tile not made yet.
    if (plain_) {
        plainTable_.assign(static_cast<std::size_t>(tilesX_ * tilesY_), nullptr);
    } else {
        // The shift and the table size must stay in step: slotOf keeps the top 64 - hashShift_
        // bits, here 6, which gives slots 0 to 63.
        hashShift_ = 64 - 6;  // 64 slots to begin with
        hashKeys_.assign(std::size_t{1} << (64 - hashShift_), kNoKey);
        hashTiles_.assign(hashKeys_.size(), nullptr);
    }
    return true;
}

void GridCells::buildBucketIndex(const std::vector<tavo::Rect>& obstacles) {
    boxes_.reserve(obstacles.size());
    for (const auto& r : obstacles) {
        // Clipping keeps the bucket numbers computed below inside the index; a box with nothing
        // left in the area is dropped.
        const tavo::Rect clipped{std::max(r.left, area_.left), std::max(r.top, area_.top),
                                 std::min(r.right, area_.right), std::min(r.bottom, area_.bottom)};
        if (!clipped.isEmpty()) boxes_.push_back(clipped);
    }
    // Buckets at least a tile wide, and coarse enough that the index stays about as
    // large as the obstacle list.
    const std::int64_t width = std::int64_t{area_.right} - area_.left, height = std::int64_t{area_.bottom} - area_.top;
    // For example, 1000 boxes allow 4000 buckets. The second loop doubles the bucket side until
    // the count fits, at the latest with a single bucket.
    const std::int64_t limit = std::max<std::int64_t>(1024, 4 * static_cast<std::int64_t>(boxes_.size()));
    while ((std::int64_t{1} << bucketShift_) < std::int64_t{kTileSide} * step_) ++bucketShift_;
    // Rounds up: with buckets 64 wide, an extent of 64 needs one bucket and 65 needs two.
    auto count = [this](std::int64_t extent) { return ((extent - 1) >> bucketShift_) + 1; };
    while (count(width) * count(height) > limit) ++bucketShift_;
    bucketsX_ = static_cast<std::int32_t>(count(width));
    bucketsY_ = static_cast<std::int32_t>(count(height));

    // Right and bottom are exclusive, hence the - 1: a box ending exactly on a bucket boundary is
    // not entered in the next bucket.
    auto forEachBucket = [&](const tavo::Rect& b, auto&& visit) {
        const std::int64_t bx0 = (std::int64_t{b.left} - area_.left) >> bucketShift_;
        const std::int64_t bx1 = (std::int64_t{b.right} - 1 - area_.left) >> bucketShift_;
        const std::int64_t by0 = (std::int64_t{b.top} - area_.top) >> bucketShift_;
        const std::int64_t by1 = (std::int64_t{b.bottom} - 1 - area_.top) >> bucketShift_;
        for (std::int64_t by = by0; by <= by1; ++by)
            for (std::int64_t bx = bx0; bx <= bx1; ++bx) visit(std::size_t(by * bucketsX_ + bx));
    };
    // Counts go one place up so that the running sum turns them into starts: counts 2, 0, 3 are
    // stored as 0, 2, 0, 3 and become 0, 2, 2, 5. Bucket k then owns the entries from
    // bucketStart_[k] up to, but not including, bucketStart_[k + 1].
    bucketStart_.assign(std::size_t(bucketsX_) * bucketsY_ + 1, 0);
    for (const auto& b : boxes_) forEachBucket(b, [&](std::size_t k) { ++bucketStart_[k + 1]; });
    for (std::size_t k = 1; k < bucketStart_.size(); ++k) bucketStart_[k] += bucketStart_[k - 1];
    bucketBoxes_.resize(static_cast<std::size_t>(bucketStart_.back()));
    // The write positions advance in a copy, because bucketStart_ must keep the starts for later
    // lookups.
    std::vector<std::int32_t> fill(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t n = 0; n < boxes_.size(); ++n)
        forEachBucket(boxes_[n], [&](std::size_t k) { bucketBoxes_[fill[k]++] = static_cast<std::int32_t>(n); });
}

// Blocks the grid points with left <= x < right, and likewise for y, that fall in this tile. With
// origin 0 and step 7, a box from 10 to 21 blocks x = 14 but not 21. A box lying between grid
// points, or outside the tile, gives an empty range and marks nothing.
void GridCells::markObstacle(std::int32_t* tile, std::int32_t ti, std::int32_t tj, const tavo::Rect& r) const {
    // The tile's cells relative to the area's first cell, and the obstacle's.
    const std::int64_t ti0 = std::int64_t{ti} << kTileShift, tj0 = std::int64_t{tj} << kTileShift;
    const std::int64_t i0 = std::max(firstIndexFrom(r.left, origin_.x, step_) - iLo_, ti0);
    const std::int64_t i1 = std::min(firstIndexFrom(r.right, origin_.x, step_) - iLo_, ti0 + kTileSide);
    const std::int64_t j0 = std::max(firstIndexFrom(r.top, origin_.y, step_) - jLo_, tj0);
    const std::int64_t j1 = std::min(firstIndexFrom(r.bottom, origin_.y, step_) - jLo_, tj0 + kTileSide);
    for (std::int64_t j = j0; j < j1; ++j)
        for (std::int64_t i = i0; i < i1; ++i)
            tile[cellOffset(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j))] = kBlocked;
}

// The multiplication spreads neighbouring keys over the table; the high bits are kept because they
// depend on all lower bits of the key.
std::size_t GridCells::slotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> hashShift_);
}

// Linear probing that wraps at the end of the table. It terminates because insertHashed keeps at
// least half of the slots empty.
std::int32_t* GridCells::findHashedTile(std::uint64_t key) const {
    const std::size_t mask = hashKeys_.size() - 1;
    for (std::size_t s = slotOf(key);; s = (s + 1) & mask) {
        if (hashKeys_[s] == key) return hashTiles_[s];
        if (hashKeys_[s] == kNoKey) return nullptr;
    }
}

// The key must not be in the table yet, as duplicates are not detected. With 64 slots, the 33rd
// tile doubles the table.
void GridCells::insertHashed(std::uint64_t key, std::int32_t* tile) {
    if (2 * (hashedCount_ + 1) > hashKeys_.size()) {
        std::vector<std::uint64_t> keys(hashKeys_.size() * 2, kNoKey);
        std::vector<std::int32_t*> tiles(keys.size(), nullptr);
        keys.swap(hashKeys_);
        tiles.swap(hashTiles_);
        // Shift and count are reset before reinserting, since the nested calls place keys by the
        // new shift and count them again.
        --hashShift_;
        hashedCount_ = 0;
        for (std::size_t n = 0; n < keys.size(); ++n)
            if (keys[n] != kNoKey) insertHashed(keys[n], tiles[n]);
    }
    const std::size_t mask = hashKeys_.size() - 1;
    std::size_t s = slotOf(key);
    while (hashKeys_[s] != kNoKey) s = (s + 1) & mask;
    hashKeys_[s] = key;
    hashTiles_[s] = tile;
    ++hashedCount_;
}

// Returns uninitialised memory that the caller must fill. Growing blocks_ moves only the owning
// pointers, so tile addresses held in the tables and the cache stay valid.
std::int32_t* GridCells::newTileStorage() {
    if (usedInBlock_ == kTilesPerBlock) {
        blocks_.push_back(std::make_unique_for_overwrite<std::int32_t[]>(std::size_t{kTilesPerBlock} * kTileCells));
        usedInBlock_ = 0;
    }
    return blocks_.back().get() + std::size_t(usedInBlock_++) * kTileCells;
}

// To be called only for a tile not made yet. In a border tile, cells past iHi_ or jHi_ stay kFree,
// so a cell's value alone does not tell that it lies in the area.
std::int32_t* GridCells::makeTile(std::int32_t ti, std::int32_t tj) {
    std::int32_t* tile = newTileStorage();
    std::fill(tile, tile + kTileCells, kFree);
    // The model-unit span of the tile's in-area grid points, and its buckets.
    const std::int64_t i0 = iLo_ + (std::int64_t{ti} << kTileShift), j0 = jLo_ + (std::int64_t{tj} << kTileShift);
    // Stopping at the last grid point of the area keeps a border tile from reaching for buckets
    // beyond the index.
    const std::int64_t i1 = std::min<std::int64_t>(i0 + kTileSide - 1, iHi_);
    const std::int64_t j1 = std::min<std::int64_t>(j0 + kTileSide - 1, jHi_);
    if (query_) markQueriedObstacles(tile, ti, tj, i0, j0, i1, j1);
    else markBucketObstacles(tile, ti, tj, i0, j0, i1, j1);
    if (plain_) plainTable_[std::size_t(tj) * tilesX_ + ti] = tile;
    else insertHashed(tileKey(ti, tj), tile);
    // Key and pointer of the cache are changed together, so the key names the tile it points to.
    cachedKey_ = tileKey(ti, tj);
    cachedTile_ = tile;
    return tile;
}

void GridCells::markQueriedObstacles(std::int32_t* tile, std::int32_t ti, std::int32_t tj, std::int64_t i0,
                                     std::int64_t j0, std::int64_t i1, std::int64_t j1) {
    const auto unit = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    // Right and bottom are the tile's last grid points themselves, not one past them, so an
    // obstacle that begins exactly there still matters. Surplus rectangles in the answer only cost
    // time, as markObstacle cuts them to the tile.
    const tavo::Rect span{unit(origin_.x + i0 * step_), unit(origin_.y + j0 * step_), unit(origin_.x + i1 * step_),
                          unit(origin_.y + j1 * step_)};
    query_(span, queried_);
    // Clipped to the area as the bucket index keeps them.
    for (const tavo::Rect& r : queried_) {
        const tavo::Rect clipped{std::max(r.left, area_.left), std::max(r.top, area_.top),
                                 std::min(r.right, area_.right), std::min(r.bottom, area_.bottom)};
        if (!clipped.isEmpty()) markObstacle(tile, ti, tj, clipped);
    }
}

// A tile's points span less than one bucket side, so at most two buckets per axis are read. A box
// listed in several of them is marked repeatedly with the same value, which changes nothing.
void GridCells::markBucketObstacles(std::int32_t* tile, std::int32_t ti, std::int32_t tj, std::int64_t i0,
                                    std::int64_t j0, std::int64_t i1, std::int64_t j1) const {
    const std::int64_t bx0 = (origin_.x + i0 * step_ - area_.left) >> bucketShift_;
    const std::int64_t bx1 = (origin_.x + i1 * step_ - area_.left) >> bucketShift_;
    const std::int64_t by0 = (origin_.y + j0 * step_ - area_.top) >> bucketShift_;
    const std::int64_t by1 = (origin_.y + j1 * step_ - area_.top) >> bucketShift_;
    for (std::int64_t by = by0; by <= by1; ++by)
        for (std::int64_t bx = bx0; bx <= bx1; ++bx) {
            const std::size_t bucket = std::size_t(by * bucketsX_ + bx);
            for (std::int32_t k = bucketStart_[bucket]; k < bucketStart_[bucket + 1]; ++k)
                markObstacle(tile, ti, tj, boxes_[bucketBoxes_[k]]);
        }
}

}  // namespace drafel
