// The cells of one grid search: the grid points origin + step × (i, j) inside the
// search area, each free, blocked by an obstacle, or reached in a given wave.
//
// Cells live in square tiles of 32 × 32 that are made when the search first enters
// them, so that a search costs what it visits rather than the whole area, and a
// visited cell costs no allocation. A new tile marks its blocked cells at once from
// the obstacles that a coarse bucket index lists for it, so that an obstacle far
// from the search costs no more than its place in the index; or, given a query in
// place of the list, from the obstacles the query finds near the tile, so that
// obstacles far from the search cost nothing. Tiles are found
// through a plain table when the area holds few enough of them, else through a hash
// table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tavo/geometry.h"

namespace drafel {

// Fills `out` (cleared first) with at least every obstacle whose half-open rectangle
// holds a point of the closed model-unit area `span`.
using ObstacleQuery = std::function<void(const tavo::Rect& span, std::vector<tavo::Rect>& out)>;

class GridCells {
  public:
    static constexpr std::int32_t kFree = -1;
    static constexpr std::int32_t kBlocked = -2;

    // The grid through `origin` with spacing `step` (positive), limited to `area`;
    // `obstacles` are half-open rectangles in model units.
    GridCells(const tavo::Point& origin, std::int32_t step, const tavo::Rect& area,
              const std::vector<tavo::Rect>& obstacles);
    // The same grid with the obstacles asked for tile by tile.
    GridCells(const tavo::Point& origin, std::int32_t step, const tavo::Rect& area, ObstacleQuery obstacles);

    bool inArea(std::int32_t i, std::int32_t j) const {
        return i >= iLo_ && i <= iHi_ && j >= jLo_ && j <= jHi_;
    }
    // The wave in which an in-area cell was reached, else kFree or kBlocked; a cell
    // of a tile not yet made reads as free.
    std::int32_t value(std::int32_t i, std::int32_t j) const {
        const std::int32_t ri = i - iLo_, rj = j - jLo_;
        const std::int32_t* tile = findTile(ri >> kTileShift, rj >> kTileShift);
        return tile ? tile[cellOffset(ri, rj)] : kFree;
    }
    // The same cell for writing; makes its tile when needed.
    std::int32_t& at(std::int32_t i, std::int32_t j) {
        const std::int32_t ri = i - iLo_, rj = j - jLo_;
        const std::int32_t ti = ri >> kTileShift, tj = rj >> kTileShift;
        std::int32_t* tile = findTile(ti, tj);
        if (!tile) tile = makeTile(ti, tj);
        return tile[cellOffset(ri, rj)];
    }

  private:
    static constexpr std::int32_t kTileShift = 5;
    static constexpr std::int32_t kTileSide = 1 << kTileShift;
    static constexpr std::int32_t kTileCells = kTileSide * kTileSide;
    static constexpr std::int32_t kTilesPerBlock = 16;
    static constexpr std::int64_t kPlainTableLimit = 1 << 16;
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};

    static std::int32_t cellOffset(std::int32_t ri, std::int32_t rj) {
        return (rj & (kTileSide - 1)) * kTileSide + (ri & (kTileSide - 1));
    }
    static std::uint64_t tileKey(std::int32_t ti, std::int32_t tj) {
        return (std::uint64_t(std::uint32_t(ti)) << 32) | std::uint32_t(tj);
    }

    // A search asks for neighbouring cells one after another, so the last tile found
    // is kept at hand.
    std::int32_t* findTile(std::int32_t ti, std::int32_t tj) const {
        const std::uint64_t key = tileKey(ti, tj);
        if (key == cachedKey_) return cachedTile_;
        std::int32_t* tile = plain_ ? plainTable_[std::size_t(tj) * tilesX_ + ti] : findHashedTile(key);
        if (tile) {
            cachedKey_ = key;
            cachedTile_ = tile;
        }
        return tile;
    }
    std::int32_t* findHashedTile(std::uint64_t key) const;
    std::size_t slotOf(std::uint64_t key) const;
    std::int32_t* makeTile(std::int32_t ti, std::int32_t tj);
    std::int32_t* newTileStorage();
    void insertHashed(std::uint64_t key, std::int32_t* tile);
    // Sets up the index range and tile tables; false when the area holds no grid point.
    bool frame();
    void buildBucketIndex(const std::vector<tavo::Rect>& obstacles);
    // Mark the blocked cells of a new tile whose in-area grid indices run from
    // (i0, j0) to (i1, j1).
    void markQueriedObstacles(std::int32_t* tile, std::int32_t ti, std::int32_t tj, std::int64_t i0, std::int64_t j0,
                              std::int64_t i1, std::int64_t j1);
    void markBucketObstacles(std::int32_t* tile, std::int32_t ti, std::int32_t tj, std::int64_t i0, std::int64_t j0,
                             std::int64_t i1, std::int64_t j1) const;
    void markObstacle(std::int32_t* tile, std::int32_t ti, std::int32_t tj, const tavo::Rect& r) const;

    tavo::Point origin_;
    std::int32_t step_ = 1;
    tavo::Rect area_;
    std::int32_t iLo_ = 0, iHi_ = -1, jLo_ = 0, jHi_ = -1;
    std::int64_t tilesX_ = 0, tilesY_ = 0;

    // Bucket index: the obstacles, clipped to the area, that overlap each square of
    // 2^bucketShift_ model units from the area's corner.
    std::vector<tavo::Rect> boxes_;
    std::int32_t bucketShift_ = 0, bucketsX_ = 0, bucketsY_ = 0;
    std::vector<std::int32_t> bucketStart_, bucketBoxes_;
    // In place of the bucket index, when given.
    ObstacleQuery query_;
    std::vector<tavo::Rect> queried_;

    bool plain_ = false;
    std::vector<std::int32_t*> plainTable_;
    std::vector<std::uint64_t> hashKeys_;
    std::vector<std::int32_t*> hashTiles_;
    std::size_t hashedCount_ = 0;
    std::int32_t hashShift_ = 0;

    // Tile storage, a block of tiles at a time; blocks never move.
    std::vector<std::unique_ptr<std::int32_t[]>> blocks_;
    std::int32_t usedInBlock_ = kTilesPerBlock;

    mutable std::uint64_t cachedKey_ = kNoKey;
    mutable std::int32_t* cachedTile_ = nullptr;
};

}  // namespace drafel
