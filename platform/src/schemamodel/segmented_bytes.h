// The bytes of a memory block, held in segments so that growing never copies what
// is held, and so that the memory of a large block is used again by the next one.
//
// Segment i holds 4 KiB << i bytes, up to 256 KiB from the seventh on: a small block
// takes little memory, a large one a segment per 256 KiB. Full-size segments that a
// block lets go (when it goes or shrinks) wait in a cache of the process, up to
// 16 MiB, for the next block that grows; their memory is then already the
// process's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace schemamodel {

class SegmentedBytes {
  public:
    SegmentedBytes() = default;
    SegmentedBytes(const SegmentedBytes&) = delete;
    SegmentedBytes& operator=(const SegmentedBytes&) = delete;
    ~SegmentedBytes();

    std::uint64_t size() const noexcept { return size_; }
    // Copies `count` bytes from `offset` on into `target`; offset + count is at most size().
    void copyOut(std::uint64_t offset, void* target, std::uint64_t count) const;
    // Writes `count` bytes at `offset` (at most size()), overwriting and growing.
    void write(std::uint64_t offset, const void* data, std::uint64_t count);
    // Cuts the bytes or grows them with zeros.
    void resize(std::uint64_t size);

  private:
    // Where byte `offset` lies: the segment and the offset within it.
    struct Place {
        std::size_t segment;
        std::size_t within;
    };
    static Place placeOf(std::uint64_t offset) noexcept;
    static std::size_t capacityOf(std::size_t segment) noexcept;
    // Makes segments up to the one that holds byte `end - 1`.
    void reach(std::uint64_t end);
    // Lets the segments go that hold no byte below `end`.
    void dropFrom(std::uint64_t end) noexcept;
    // Calls `each(data, count)` for the pieces of [offset, offset + count), in order.
    template <typename Each>
    void forPieces(std::uint64_t offset, std::uint64_t count, Each each) const;

    std::vector<unsigned char*> segments_;
    std::uint64_t size_ = 0;
};

}  // namespace schemamodel
