// Owning copies of global memory blocks, the way printer records are kept: the
// control never shares a block with a dialog record, it copies.
#pragma once

#include "win/global_memory.h"

namespace drafel {

// Unlocks the block as often as it is locked, frees it and empties the handle;
// nothing for an empty handle.
void freeGlobalMemory(HGLOBAL& block);

// Frees `target`, then makes it a movable, zeroed copy of `source`; the copy is also
// the answer. An empty or unlockable source leaves `target` empty.
HGLOBAL copyGlobalMemory(HGLOBAL& target, HGLOBAL source);

// A block its holder owns: freed with the holder.
struct OwnedGlobalBlock {
    HGLOBAL handle;

    OwnedGlobalBlock() = default;
    OwnedGlobalBlock(const OwnedGlobalBlock&) = delete;
    OwnedGlobalBlock& operator=(const OwnedGlobalBlock&) = delete;
    ~OwnedGlobalBlock() { freeGlobalMemory(handle); }

    explicit operator bool() const noexcept { return static_cast<bool>(handle); }
};

}  // namespace drafel
