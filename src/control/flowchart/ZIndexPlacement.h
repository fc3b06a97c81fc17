// The order binding gives the items of a schema by their stored z-indexes, built in
// one pass: each entry is placed as the control places one item at its z-index, on
// entries that carry their z-index by value, so no item is asked again.
//
// Positional (z-order mode 0): an entry with z below the count takes list position
// z, and when the entry there holds the same z-index, it and all after it move up by
// one. Otherwise, and always when ordered by value, it goes after every entry whose
// z-index is not greater. Entries stored by position (0, 1, 2, ...) are appended at
// once: the largest z-index placed so far shows that none is greater.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace drafel {

template <class Payload>
class ZIndexPlacement {
  public:
    struct Entry {
        std::int32_t z;
        Payload payload;
    };

    explicit ZIndexPlacement(bool positional) : positional_(positional) {}

    // A negative z-index places nothing: such an item stays outside the list.
    void place(std::int32_t z, Payload payload) {
        if (z < 0) return;
        const auto count = static_cast<std::int32_t>(entries_.size());
        if (positional_ && z < count) {
            const auto at = entries_.begin() + z;
            if (at->z == z) {
                for (auto it = at; it != entries_.end(); ++it) ++it->z;
                ++largest_;  // a bound: only the entries from z on grew
            }
            entries_.insert(at, Entry{z, std::move(payload)});
        } else if (largest_ <= z) {
            entries_.push_back(Entry{z, std::move(payload)});
        } else {
            const auto before =
                std::find_if(entries_.begin(), entries_.end(), [z](const Entry& other) { return other.z > z; });
            entries_.insert(before, Entry{z, std::move(payload)});
        }
        largest_ = std::max(largest_, z);
    }

    // The entries in their order, with the z-indexes the placing left them.
    std::vector<Entry>& entries() { return entries_; }

  private:
    bool positional_;
    // No entry's z-index is greater than this.
    std::int32_t largest_ = std::numeric_limits<std::int32_t>::min();
    std::vector<Entry> entries_;
};

}  // namespace drafel
