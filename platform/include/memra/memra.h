// The platform allocator. Every block that crosses the module boundary (string
// blocks, component objects, tree nodes) comes from here, so that either side can
// release what the other made.
#pragma once

#include <cstddef>

#define MEMRA_API __attribute__((visibility("default")))

// Allocates `size` bytes; throws std::bad_alloc when the request cannot be met.
// A request of zero bytes gives a valid, unique pointer.
MEMRA_API void* memra_new(std::size_t size);
// Releases a block of `memra_new`; `size` must be the size it was made with.
MEMRA_API void memra_delete_size(void* block, std::size_t size);
// Releases a block of `memra_new` whose size the caller no longer knows.
MEMRA_API void memra_delete(void* block);
// Same as memra_delete; the name some callers use for arrays of slots.
MEMRA_API void memra_free(void* block);

namespace memra {

// Largest single request the allocator accepts; larger ones fail with bad_alloc.
inline constexpr std::size_t kMaxRequest = std::size_t{1} << 32;

// Number of blocks handed out and not yet released (for leak checks in tests).
MEMRA_API std::size_t liveBlocks();

// Test hook: the n-th allocation from now (1 = the next) fails; 0 switches it off.
MEMRA_API void failAllocationAfter(std::size_t n);

}  // namespace memra
