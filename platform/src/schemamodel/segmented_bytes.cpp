/*
 * Stores a growing run of bytes in separate segments whose sizes follow from their position, so a
 * byte's place is computed and not searched for. Writing and growing first make the segments
 * needed, then walk the range piece by piece, and update the size last. Segments from the seventh
 * on come from and return to a cache shared by the process and guarded by a mutex. The block
 * itself takes no lock.
 */
#include "segmented_bytes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

namespace schemamodel {

namespace {

constexpr std::size_t kFirstCapacity = std::size_t{4} << 10;
constexpr std::size_t kFullCapacity = std::size_t{256} << 10;
// The first segment of full size, and where it begins.
constexpr std::size_t kFirstFull = 6;
// The six growing segments together hold 4 KiB * 63 = 252 KiB, so the first full-size one begins
// at byte 258048.
constexpr std::uint64_t kFullStart = kFirstCapacity * ((std::uint64_t{1} << kFirstFull) - 1);
static_assert(kFirstCapacity << kFirstFull == kFullCapacity);

// Full-size segments waiting to be used again.
class SegmentCache {
  public:
    // 16 MiB / 256 KiB = 64 segments.
    static constexpr std::size_t kHeldMost = (std::size_t{16} << 20) / kFullCapacity;

    unsigned char* take() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!held_.empty()) {
                // A reused segment still holds its earlier bytes, so whoever takes it has to fill
                // a range before counting it in the size.
                unsigned char* segment = held_.back();
                held_.pop_back();
                return segment;
            }
        }
        return new unsigned char[kFullCapacity];
    }
    void give(unsigned char* segment) noexcept {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (held_.size() < kHeldMost) {
                held_.push_back(segment);
                return;
            }
        }
        // Reached only with a full cache; the memory is freed after the lock is released.
        delete[] segment;
    }

  private:
    std::mutex mutex_;
    std::vector<unsigned char*> held_;
};

// Made once and never destroyed, so that a block that goes late in the process's end
// still finds it; what it holds stays reachable.
SegmentCache& segmentCache() {
    static SegmentCache* const cache = new SegmentCache;
    return *cache;
}

}  // namespace

SegmentedBytes::~SegmentedBytes() { dropFrom(0); }

std::size_t SegmentedBytes::capacityOf(std::size_t segment) noexcept {
    return segment < kFirstFull ? kFirstCapacity << segment : kFullCapacity;
}

SegmentedBytes::Place SegmentedBytes::placeOf(std::uint64_t offset) noexcept {
    if (offset >= kFullStart) {
        const std::uint64_t past = offset - kFullStart;
        return {kFirstFull + static_cast<std::size_t>(past / kFullCapacity), static_cast<std::size_t>(past % kFullCapacity)};
    }
    // Segment i of the growing ones begins at kFirstCapacity * (2^i - 1).
    const std::size_t segment = static_cast<std::size_t>(std::bit_width(offset / kFirstCapacity + 1)) - 1;
    // For offset 20000: 20000 / 4096 + 1 = 5, which is 3 bits wide, so the segment is 2. It begins
    // at 4096 * 3 = 12288, and the byte lies at 7712 within it.
    return {segment, static_cast<std::size_t>(offset - kFirstCapacity * ((std::uint64_t{1} << segment) - 1))};
}

void SegmentedBytes::reach(std::uint64_t end) {
    if (end == 0) return;
    // `end` is exclusive: 4096 needs one segment and 4097 needs two. An end of 0 would wrap around
    // here, hence the early return.
    const std::size_t needed = placeOf(end - 1).segment + 1;
    segments_.reserve(needed);  // so that no segment made is lost to a failing push
    while (segments_.size() < needed) {
        const std::size_t segment = segments_.size();
        segments_.push_back(segment >= kFirstFull ? segmentCache().take() : new unsigned char[capacityOf(segment)]);
    }
}

void SegmentedBytes::dropFrom(std::uint64_t end) noexcept {
    const std::size_t kept = end == 0 ? 0 : placeOf(end - 1).segment + 1;
    while (segments_.size() > kept) {
        const std::size_t segment = segments_.size() - 1;
        // This test has to match the one in reach, because the cache takes only segments of full
        // size.
        if (segment >= kFirstFull) segmentCache().give(segments_.back());
        else delete[] segments_.back();
        segments_.pop_back();
    }
}

template <typename Each>
void SegmentedBytes::forPieces(std::uint64_t offset, std::uint64_t count, Each each) const {
    Place place = placeOf(offset);
    while (count > 0) {
        // A piece stops at its segment's end. For offset 4000 and count 200, the pieces are 96
        // bytes in segment 0 and 104 at the start of segment 1.
        const std::size_t piece = static_cast<std::size_t>(
            std::min<std::uint64_t>(count, capacityOf(place.segment) - place.within));
        each(segments_[place.segment] + place.within, piece);
        count -= piece;
        place = {place.segment + 1, 0};
    }
}

void SegmentedBytes::copyOut(std::uint64_t offset, void* target, std::uint64_t count) const {
    auto* out = static_cast<unsigned char*>(target);
    forPieces(offset, count, [&out](const unsigned char* piece, std::size_t n) {
        std::memcpy(out, piece, n);
        out += n;
    });
}

void SegmentedBytes::write(std::uint64_t offset, const void* data, std::uint64_t count) {
    if (count == 0) return;
    reach(offset + count);
    const auto* in = static_cast<const unsigned char*>(data);
    forPieces(offset, count, [&in](unsigned char* piece, std::size_t n) {
        std::memcpy(piece, in, n);
        in += n;
    });
    // Overwriting inside the block leaves the size alone. With 100 bytes held, 10 written at 95
    // make it 105.
    size_ = std::max(size_, offset + count);
}

void SegmentedBytes::resize(std::uint64_t size) {
    if (size > size_) {
        reach(size);
        // The added range has to be cleared even inside a segment already held: after a cut from
        // 100 to 10 bytes, the old bytes are still there.
        forPieces(size_, size - size_, [](unsigned char* piece, std::size_t n) { std::memset(piece, 0, n); });
    } else {
        dropFrom(size);
    }
    size_ = size;
}

}  // namespace schemamodel
