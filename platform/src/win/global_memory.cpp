/*
 * Keeps global memory blocks as byte vectors in one process-wide table, found by the id in their
 * handle. Each call holds the table's mutex while it works, but the bytes behind a locked pointer
 * are not guarded by it. Lock counts are bookkeeping and don't stop a block from being freed.
 */
#include "win/global_memory.h"

#include <map>
#include <mutex>
#include <vector>

namespace {

struct Block {
    std::vector<std::byte> bytes;
    UINT locks = 0;
};

struct Blocks {
    std::mutex mutex;
    std::map<std::uint32_t, Block> live;
    std::uint32_t nextId = 1;  // handles are never reused, so a stale one stays unknown
};

Blocks& blocks() {
    static Blocks all;
    return all;
}

// The caller has to hold the mutex for as long as it uses the result.
Block* find(Blocks& all, HGLOBAL block) {
    auto found = all.live.find(block.id);
    return found == all.live.end() ? nullptr : &found->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
    if (bytes == 0) return HGLOBAL{};
    Blocks& all = blocks();
    const std::lock_guard<std::mutex> held(all.mutex);
    const std::uint32_t id = all.nextId++;
    // Blocks always start zeroed: a deterministic stand-in has no use for old bytes.
    all.live[id].bytes.assign(bytes, std::byte{0});
    return HGLOBAL{id};
}

void* GlobalLock(HGLOBAL block) {
    Blocks& all = blocks();
    const std::lock_guard<std::mutex> held(all.mutex);
    Block* found = find(all, block);
    if (!found) return nullptr;
    // At the limit the count stands still, so GlobalFlags can't report a count beyond
    // GMEM_LOCKCOUNT.
    if (found->locks < GMEM_LOCKCOUNT) ++found->locks;
    return found->bytes.data();
}

// After two locks the first unlock gives TRUE and the second FALSE. FALSE also answers an unknown
// or unlocked block.
BOOL GlobalUnlock(HGLOBAL block) {
    Blocks& all = blocks();
    const std::lock_guard<std::mutex> held(all.mutex);
    Block* found = find(all, block);
    if (!found || found->locks == 0) return FALSE;
    --found->locks;
    return found->locks > 0 ? TRUE : FALSE;
}

// An empty handle means success; an unknown block is handed back. Pointers from GlobalLock end
// here.
HGLOBAL GlobalFree(HGLOBAL block) {
    Blocks& all = blocks();
    const std::lock_guard<std::mutex> held(all.mutex);
    return all.live.erase(block.id) ? HGLOBAL{} : block;
}

SIZE_T GlobalSize(HGLOBAL block) {
    Blocks& all = blocks();
    const std::lock_guard<std::mutex> held(all.mutex);
    Block* found = find(all, block);
    return found ? found->bytes.size() : 0;
}

UINT GlobalFlags(HGLOBAL block) {
    Blocks& all = blocks();
    const std::lock_guard<std::mutex> held(all.mutex);
    Block* found = find(all, block);
    return found ? found->locks : GMEM_INVALID_HANDLE;
}

namespace platform {

std::size_t liveGlobalBlocks() {
    Blocks& all = blocks();
    const std::lock_guard<std::mutex> held(all.mutex);
    return all.live.size();
}

}  // namespace platform
