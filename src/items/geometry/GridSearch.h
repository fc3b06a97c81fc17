// The cells of one grid search: the grid points start + step × (i, j) inside the
// search area, each free, blocked by an obstacle, or reached in a given wave.
//
// Cells live in square tiles of 32 × 32 that are made when the search first enters
// them, so that a search costs what it visits rather than the whole area, and a
// visited cell costs no allocation. A new tile marks its blocked cells at once from
// the obstacles that a coarse bucket index lists for it.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/geometry.h"

namespace drafel {

class GridCells {
  public:
    static constexpr std::int32_t kFree = -1;
    static constexpr std::int32_t kBlocked = -2;

    // The grid through `origin` with spacing `step` (positive), limited to `area`;
    // `obstacles` are half-open rectangles in model units.
    GridCells(const tavo::Point& origin, std::int32_t step, const tavo::Rect& area,
              const std::vector<tavo::Rect>& obstacles);

    bool inArea(std::int32_t i, std::int32_t j) const {
        return i >= iLo_ && i <= iHi_ && j >= jLo_ && j <= jHi_;
    }
    // The wave in which an in-area cell was reached, else kFree or kBlocked; a cell
    // of a tile not yet made reads as free.
    std::int32_t value(std::int32_t i, std::int32_t j) const;
    // The same cell for writing; makes its tile when needed.
    std::int32_t& at(std::int32_t i, std::int32_t j);

  private:
    static constexpr std::int32_t kTileShift = 5;
    static constexpr std::int32_t kTileSide = 1 << kTileShift;
    static constexpr std::int32_t kTileCells = kTileSide * kTileSide;
    static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};

    struct CellBox {  // cells [i0, i1) × [j0, j1), relative to the area's first cell
        std::int32_t i0, j0, i1, j1;
    };

    static std::uint64_t tileKey(std::int32_t ti, std::int32_t tj) {
        return (std::uint64_t(std::uint32_t(ti)) << 32) | std::uint32_t(tj);
    }
    std::size_t slotOf(std::uint64_t key) const;
    std::int32_t findTile(std::uint64_t key) const;
    std::int32_t makeTile(std::int32_t ti, std::int32_t tj);
    void growTileTable();
    void buildBucketIndex();
    std::int32_t cellOffset(std::int32_t ri, std::int32_t rj) const {
        return (rj & (kTileSide - 1)) * kTileSide + (ri & (kTileSide - 1));
    }

    std::int32_t iLo_ = 0, iHi_ = -1, jLo_ = 0, jHi_ = -1;
    std::vector<CellBox> boxes_;

    // Bucket index: the boxes overlapping each square of bucketTiles_ × bucketTiles_ tiles.
    std::int32_t bucketTiles_ = 1, bucketsX_ = 0, bucketsY_ = 0;
    std::vector<std::int32_t> bucketStart_, bucketBoxes_;

    // Tiles by their key in an open-addressed table; the last one found is cached,
    // since a search asks for neighbouring cells one after another.
    std::vector<std::uint64_t> tableKeys_;
    std::vector<std::int32_t> tableTiles_;
    std::size_t tileCount_ = 0;
    std::int32_t tableShift_ = 0;
    std::vector<std::int32_t> cells_;
    mutable std::uint64_t cachedKey_ = kNoKey;
    mutable std::int32_t cachedTile_ = -1;
};

}  // namespace drafel
