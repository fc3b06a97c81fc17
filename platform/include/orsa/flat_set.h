// orsa::FlatSet: a set of keys held in one array and found by linear probing, for
// indices that take a key per element of a large collection: adding a key costs no
// allocation of its own, and a removal moves the later keys of its run back instead
// of leaving a mark, so that lookups stay short however keys come and go.
//
// The value-initialised key (0, the empty string) marks a free slot and is never a
// member: inserting it is refused, and it is never found.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orsa {

template <class Key, class Hash = std::hash<Key>>
class FlatSet {
  public:
    FlatSet() = default;
    FlatSet(const FlatSet&) = default;
    FlatSet& operator=(const FlatSet&) = default;
    // A set moved from is empty.
    FlatSet(FlatSet&& other) noexcept
        : slots_(std::move(other.slots_)), size_(std::exchange(other.size_, 0)), shift_(std::exchange(other.shift_, 64)) {
        other.slots_.clear();
    }
    FlatSet& operator=(FlatSet&& other) noexcept {
        if (this == &other) return *this;
        slots_ = std::move(other.slots_);
        other.slots_.clear();
        size_ = std::exchange(other.size_, 0);
        shift_ = std::exchange(other.shift_, 64);
        return *this;
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    bool contains(const Key& key) const { return !isFree(key) && !slots_.empty() && slots_[find(key)] == key; }

    // Adds `key`; false when it is held already or is the free key.
    bool insert(const Key& key) {
        if (isFree(key)) return false;
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        const std::size_t at = find(key);
        if (slots_[at] == key) return false;
        slots_[at] = key;
        ++size_;
        return true;
    }

    // Removes `key`; false when it is not held.
    bool erase(const Key& key) {
        if (!contains(key)) return false;
        std::size_t hole = find(key);
        // Each later key of the run whose home is not between the hole and itself
        // moves into the hole, which then moves on to where that key stood.
        for (std::size_t next = (hole + 1) & mask(); !isFree(slots_[next]); next = (next + 1) & mask()) {
            const std::size_t home = homeOf(slots_[next]);
            const bool homeBetween = hole <= next ? hole < home && home <= next : hole < home || home <= next;
            if (homeBetween) continue;
            slots_[hole] = std::move(slots_[next]);
            hole = next;
        }
        slots_[hole] = Key{};
        --size_;
        return true;
    }

    void clear() {
        slots_.clear();
        size_ = 0;
    }

    // Makes room for `count` keys without growing again.
    void reserve(std::size_t count) {
        std::size_t capacity = slots_.empty() ? kMinimumCapacity : slots_.size();
        while (count * 4 > capacity * 3) capacity *= 2;
        if (capacity > slots_.size()) rehash(capacity);
    }

  private:
    static constexpr std::size_t kMinimumCapacity = 16;

    static bool isFree(const Key& key) { return key == Key{}; }
    std::size_t mask() const noexcept { return slots_.size() - 1; }
    // The slot where a key's probe begins: the hash spread by a multiplication, so
    // that keys hashed to themselves (small integers in a row) spread as well.
    std::size_t homeOf(const Key& key) const {
        const std::uint64_t spread = static_cast<std::uint64_t>(Hash{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(spread >> shift_);
    }
    // The slot that holds `key`, or the free slot where its run ends. The table is
    // never full, so the probe ends.
    std::size_t find(const Key& key) const {
        std::size_t at = homeOf(key);
        while (!isFree(slots_[at]) && !(slots_[at] == key)) at = (at + 1) & mask();
        return at;
    }
    void grow() { rehash(slots_.empty() ? kMinimumCapacity : slots_.size() * 2); }
    void rehash(std::size_t capacity) {
        std::vector<Key> held = std::exchange(slots_, std::vector<Key>(capacity));
        shift_ = 64 - std::countr_zero(capacity);
        for (Key& key : held)
            if (!isFree(key)) slots_[find(key)] = std::move(key);
    }

    std::vector<Key> slots_;
    std::size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace orsa
