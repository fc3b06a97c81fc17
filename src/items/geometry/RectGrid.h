// A uniform grid of square buckets over a list of rectangles, for the questions
// "which rectangles come near this area". Each rectangle is listed in every bucket
// that its closed box (normalised) meets; a query gathers the buckets the area meets
// and answers the rectangles whose closed box meets the closed area, by their
// position in the list, ascending.
#pragma once

#include <cstdint>
#include <vector>

#include "tavo/geometry.h"

namespace drafel {

// Whether the closed boxes of the two rectangles (each normalised) meet.
bool closedBoxesMeet(const tavo::Rect& a, const tavo::Rect& b);

class RectGrid {
  public:
    RectGrid() = default;
    explicit RectGrid(const std::vector<tavo::Rect>& rects);

    // Clears `positions` and adds those of the rectangles meeting `area`.
    void query(const tavo::Rect& area, std::vector<std::uint32_t>& positions) const;

  private:
    struct Box {
        std::int64_t left, top, right, bottom;  // closed
    };
    static Box closedBox(const tavo::Rect& rect);
    // The bucket columns or rows [first, last] that the span [lo, hi] meets, clipped
    // to the grid; false when it misses the grid.
    bool bucketSpan(std::int64_t lo, std::int64_t hi, std::int64_t origin, std::int64_t count, std::int64_t& first,
                    std::int64_t& last) const;

    std::vector<Box> boxes_;
    std::int64_t originX_ = 0, originY_ = 0;
    std::int64_t columns_ = 0, rows_ = 0;
    std::int32_t shift_ = 8;  // buckets of 256 units, coarser for a sparse wide schema
    std::vector<std::uint32_t> bucketStart_, bucketEntries_;
    // Rectangles spanning many buckets are kept apart and tested at every query.
    std::vector<std::uint32_t> wide_;
};

}  // namespace drafel
