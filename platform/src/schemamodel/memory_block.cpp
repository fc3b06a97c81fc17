// The platform's in-memory file, registered under both memory block classes.
#include <algorithm>
#include <cstdint>

#include "com/object.h"
#include "platform/catalog.h"
#include "segmented_bytes.h"
#include "tavo/stream_objects.h"

namespace schemamodel {
namespace {

// Keeps a growable run of bytes with one position that read and write share and move forward. The
// position stays between zero and the size: seek and setSize clamp it and read stops at the end,
// so read can subtract it from the size without wrapping round. Data just written is read back
// only after a rewind or a seek.
class MemoryBlock : public com::ComObjectRoot, public IMemoryBlock {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<MemoryBlock, IMemoryBlock>(), com::endOfMap()};
        return map;
    }

    std::uint64_t read(void* buffer, std::uint64_t size) override {
        // With no buffer nothing is read and the position stays, the same answer as at the end of
        // the block.
        if (!buffer) return 0;
        std::uint64_t available = bytes_.size() - position_;
        std::uint64_t count = std::min(size, available);
        bytes_.copyOut(position_, buffer, count);
        position_ += count;
        return count;
    }

    std::uint64_t write(const void* data, std::uint64_t size) override {
        // Without data the position stays where it is and the block does not grow.
        if (!data || size == 0) return 0;
        // Overwrites up to the end, then appends the rest (the position never lies
        // past the end).
        bytes_.write(position_, data, size);
        position_ += size;
        return size;
    }

    std::uint64_t getSize() override { return bytes_.size(); }

    void setSize(std::uint64_t size) override {
        bytes_.resize(size);
        // Shrinking pulls the position back to the new end; growing leaves it alone.
        position_ = std::min<std::uint64_t>(position_, size);
    }

    bool seek(std::int64_t offset, std::int32_t origin, std::int64_t* newPosition) override {
        std::int64_t base;
        switch (origin) {
            case kSeekFromCurrent: base = static_cast<std::int64_t>(position_); break;
            case kSeekFromStart: base = 0; break;
            case kSeekFromEnd: base = static_cast<std::int64_t>(bytes_.size()); break;
            default: return false;
        }
        // A sum past the int64 range lies beyond either end.
        std::int64_t target;
        // The base is not negative, so only a positive offset can overflow, and the clamping below
        // then takes it to the end.
        if (__builtin_add_overflow(base, offset, &target)) target = offset > 0 ? INT64_MAX : -1;
        // A target before the start fails and leaves both the position and newPosition untouched.
        if (target < 0) return false;
        // A target past the end stops there and adds no bytes: in a block of 10, seeking to 15
        // lands on 10, and newPosition reports 10.
        position_ = std::min<std::uint64_t>(static_cast<std::uint64_t>(target), bytes_.size());
        if (newPosition) *newPosition = static_cast<std::int64_t>(position_);
        return true;
    }

    std::int64_t getPosition() override { return static_cast<std::int64_t>(position_); }
    void rewind() override { position_ = 0; }

  private:
    SegmentedBytes bytes_;
    std::uint64_t position_ = 0;
};

platform::PlatformClassRegistration memoryBlockClass{platform::kMemoryBlockClass, &com::createInstance<MemoryBlock>, {},
                                                     "MemoryBlock"};
// Both class ids create the same MemoryBlock type, so a change to it reaches the users of either.
platform::PlatformClassRegistration scratchBlockClass{platform::kScratchMemoryBlockClass,
                                                      &com::createInstance<MemoryBlock>, {}, "ScratchMemoryBlock"};

}  // namespace
}  // namespace schemamodel
