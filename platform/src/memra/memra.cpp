#include "memra/memra.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> failCountdown{0};

// Each block carries its size in front, so that a release with a wrong size (a
// corrupted size computation on the caller's side) is caught at once.
constexpr std::size_t kHeader = alignof(std::max_align_t);

bool injectedFailure() {
    std::size_t n = failCountdown.load();
    while (n != 0) {
        if (failCountdown.compare_exchange_weak(n, n - 1)) return n == 1;
    }
    return false;
}

std::size_t& sizeOf(void* block) { return *reinterpret_cast<std::size_t*>(static_cast<char*>(block) - kHeader); }
}  // namespace

void* memra_new(std::size_t size) {
    if (size > memra::kMaxRequest || injectedFailure()) throw std::bad_alloc();
    char* raw = static_cast<char*>(std::malloc(kHeader + size));
    if (!raw) throw std::bad_alloc();
    ++live;
    void* block = raw + kHeader;
    sizeOf(block) = size;
    return block;
}

void memra_delete_size(void* block, std::size_t size) {
    if (!block) return;
    if (sizeOf(block) != size) {
        std::fprintf(stderr, "memra: block of %zu bytes released as %zu bytes\n", sizeOf(block), size);
        std::abort();
    }
    memra_delete(block);
}

void memra_delete(void* block) {
    if (!block) return;
    --live;
    std::free(static_cast<char*>(block) - kHeader);
}

void memra_free(void* block) { memra_delete(block); }

namespace memra {
std::size_t liveBlocks() { return live.load(); }
void failAllocationAfter(std::size_t n) { failCountdown.store(n); }
}  // namespace memra
