/*
 * Copies whole contents between memory blocks and movable global memory, returning an empty result
 * on failure.
 */
#include "tavo/global_file.h"

#include <cstring>
#include <vector>

#include "process/process.h"

namespace tavo {

HGLOBAL file_to_hglobal(IMemoryBlock* file) {
    if (!file) return {};
    const std::uint64_t size = file->getSize();
    if (size == 0) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file->rewind();
    const std::uint64_t read = file->read(bytes.data(), size);
    // Leaves the file at its start, even after a short read.
    file->rewind();
    if (read != size) return {};
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* target = GlobalLock(block);
    // A failed allocation also ends up here, as locking a null handle yields null.
    if (!target) {
        if (block) GlobalFree(block);
        return {};
    }
    std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// The block stays with the caller; it is only locked while being copied.
InterfacePtr<IMemoryBlock> hglobal_to_file(HGLOBAL block) {
    const void* bytes = GlobalLock(block);
    if (!bytes) return {};
    InterfacePtr<IMemoryBlock> file;
    if (TIKO_Process* process = current_process())
        process->createObject(platform::kMemoryBlockClass, IMemoryBlock::iid, file.putVoid());
    if (file) {
        // GlobalSize may exceed the size first asked for, so the file can gain trailing bytes.
        file->write(bytes, GlobalSize(block));
        file->rewind();
    }
    GlobalUnlock(block);
    return file;
}

}  // namespace tavo
