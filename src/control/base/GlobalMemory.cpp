/*
 * Frees and duplicates global memory blocks. Copying frees the target first, so source and target
 * must be different blocks, and afterwards they share no bytes.
 */
#include "control/base/GlobalMemory.h"

#include <cstring>

namespace drafel {

void freeGlobalMemory(HGLOBAL& block) {
    if (!block) return;
    for (UINT locks = GlobalFlags(block) & GMEM_LOCKCOUNT; locks > 0; --locks) GlobalUnlock(block);
    GlobalFree(block);
    block = HGLOBAL{};
}

HGLOBAL copyGlobalMemory(HGLOBAL& target, HGLOBAL source) {
    freeGlobalMemory(target);
    if (!source) return target;
    const void* from = GlobalLock(source);
    if (!from) return target;
    const SIZE_T size = GlobalSize(source);
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (void* to = GlobalLock(copy)) {
        std::memcpy(to, from, size);
        GlobalUnlock(copy);
        // The target gets the handle only once the copy is filled, so a failed allocation leaves
        // it empty.
        target = copy;
    } else if (copy) {
        GlobalFree(copy);
    }
    GlobalUnlock(source);
    return target;
}

}  // namespace drafel
