// The system's global memory blocks, as printer records travel in them: a block is
// reached by a handle, locked to get at its bytes and unlocked again, and freed by
// whoever owns it. Blocks of the stand-in are always movable; a lock count is kept
// per block so that a test can see a lock left behind.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/window_types.h"

#define PELTA_GLOBAL_API __attribute__((visibility("default")))

namespace win {
struct GlobalKind;
}
using HGLOBAL = win::Handle<win::GlobalKind>;
using SIZE_T = std::size_t;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
// GlobalFlags: the lock count is the low byte; an unknown handle answers GMEM_INVALID_HANDLE.
inline constexpr UINT GMEM_LOCKCOUNT = 0x00FF;
inline constexpr UINT GMEM_INVALID_HANDLE = 0x8000;

// A new block of `bytes` (zeroed with GMEM_ZEROINIT); null for a size of 0.
PELTA_GLOBAL_API HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes, and one more lock; null for an unknown handle.
PELTA_GLOBAL_API void* GlobalLock(HGLOBAL block);
// One lock less; TRUE while the block stays locked, FALSE once it is not (or unknown).
PELTA_GLOBAL_API BOOL GlobalUnlock(HGLOBAL block);
// Frees the block: null on success, the handle itself for an unknown one.
PELTA_GLOBAL_API HGLOBAL GlobalFree(HGLOBAL block);
// The block's size in bytes; 0 for an unknown handle.
PELTA_GLOBAL_API SIZE_T GlobalSize(HGLOBAL block);
// The lock count in the low byte; GMEM_INVALID_HANDLE for an unknown handle.
PELTA_GLOBAL_API UINT GlobalFlags(HGLOBAL block);

namespace platform {
// How many blocks are allocated and not freed, for tests that look for leaks.
PELTA_GLOBAL_API std::size_t liveGlobalBlocks();
}  // namespace platform
