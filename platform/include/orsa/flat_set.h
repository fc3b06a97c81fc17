// orsa::FlatSet: a set of keys held in one array and found by linear probing, for
// indices that take a key per element of a large collection: adding a key costs no
// allocation of its own, and a removal moves the later keys of its run back instead
// of leaving a mark, so that lookups stay short however keys come and go.
//
// Each slot keeps its key's hash beside it: a probe compares keys only where the
// hashes agree, and growing never hashes a key again.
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

    bool contains(const Key& key) const {
        if (slots_.empty()) return false;
        const std::size_t hash = hashOf(key);
        return slots_[find(key, hash)].hash == hash;
    }

    // Adds `key`; false when it is held already.
    bool insert(const Key& key) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        const std::size_t hash = hashOf(key);
        Slot& slot = slots_[find(key, hash)];
        if (slot.hash == hash) return false;
        slot.hash = hash;
        slot.key = key;
        ++size_;
        return true;
    }

    // Removes `key`; false when it is not held.
    bool erase(const Key& key) {
        if (slots_.empty()) return false;
        std::size_t hole = find(key, hashOf(key));
        if (slots_[hole].hash == kFree) return false;
        // Each later key of the run whose home is not between the hole and itself
        // moves into the hole, which then moves on to where that key stood.
        for (std::size_t next = (hole + 1) & mask(); slots_[next].hash != kFree; next = (next + 1) & mask()) {
            const std::size_t home = homeOf(slots_[next].hash);
            const bool homeBetween = hole <= next ? hole < home && home <= next : hole < home || home <= next;
            if (homeBetween) continue;
            slots_[hole] = std::move(slots_[next]);
            hole = next;
        }
        slots_[hole] = Slot{};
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
    // The hash of a free slot; a key hashed to it is kept under 1 instead.
    static constexpr std::size_t kFree = 0;

    struct Slot {
        std::size_t hash = kFree;
        Key key{};
    };

    static std::size_t hashOf(const Key& key) {
        const std::size_t hash = Hash{}(key);
        return hash == kFree ? 1 : hash;
    }
    std::size_t mask() const noexcept { return slots_.size() - 1; }
    // The slot where a probe begins: the hash spread by a multiplication, so that keys
    // hashed to themselves (small integers in a row) spread as well.
    std::size_t homeOf(std::size_t hash) const noexcept {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    // The slot that holds `key`, or the free slot where its run ends. The table is
    // never full, so the probe ends.
    std::size_t find(const Key& key, std::size_t hash) const {
        std::size_t at = homeOf(hash);
        while (slots_[at].hash != kFree && !(slots_[at].hash == hash && slots_[at].key == key)) at = (at + 1) & mask();
        return at;
    }
    void grow() { rehash(slots_.empty() ? kMinimumCapacity : slots_.size() * 2); }
    void rehash(std::size_t capacity) {
        std::vector<Slot> held = std::exchange(slots_, std::vector<Slot>(capacity));
        shift_ = 64 - std::countr_zero(capacity);
        for (Slot& slot : held) {
            if (slot.hash == kFree) continue;
            std::size_t at = homeOf(slot.hash);
            while (slots_[at].hash != kFree) at = (at + 1) & mask();
            slots_[at] = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace orsa
