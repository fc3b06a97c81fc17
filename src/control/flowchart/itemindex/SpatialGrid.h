// A uniform grid of square buckets over rectangles, each known by a small key: what a
// rectangle query may meet is looked up in the buckets it covers, not in every entry.
//
// A grid rather than a tree: the items of a schema are of a like size and spread
// over the plane, a grid's update is a removal from and an insertion into a few
// buckets, and its query costs the buckets the query covers. An entry that would
// cover more than kMaxCellsPerEntry buckets (a long line) goes to a list every
// query reads.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "tavo/geometry.h"

namespace drafel {

class SpatialGrid {
  public:
    static constexpr std::int32_t kCellSize = 256;
    static constexpr std::int64_t kMaxCellsPerEntry = 64;

    // Enters `key` with `rect`, or moves it there; an empty rectangle leaves it out.
    void place(std::uint32_t key, const tavo::Rect& rect);
    void remove(std::uint32_t key);
    // The keys whose rectangles meet `rect` (share an area, a border or a corner),
    // each once, in no particular order.
    void query(const tavo::Rect& rect, std::vector<std::uint32_t>& keys);

  private:
    struct Cells {
        std::int32_t left, top, right, bottom;  // inclusive cell numbers
    };
    struct Entry {
        tavo::Rect rect{};
        bool present = false;
        bool oversized = false;
    };
    static Cells cellsOf(const tavo::Rect& rect);
    static std::int64_t cellCount(const Cells& cells);
    static std::int64_t cellKey(std::int32_t column, std::int32_t row);

    std::vector<Entry> entries_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> buckets_;
    std::vector<std::uint32_t> oversized_;
    // Marks the keys a query has already given, so that each comes once.
    std::vector<std::uint32_t> seen_;
    std::uint32_t queryStamp_ = 0;
};

}  // namespace drafel
