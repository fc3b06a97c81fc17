#include "memra/memra.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> failCountdown{0};

bool injectedFailure() {
    std::size_t n = failCountdown.load();
    while (n != 0) {
        if (failCountdown.compare_exchange_weak(n, n - 1)) return n == 1;
    }
    return false;
}
}  // namespace

void* memra_new(std::size_t size) {
    if (size > memra::kMaxRequest || injectedFailure()) throw std::bad_alloc();
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    ++live;
    return block;
}

void memra_delete_size(void* block, std::size_t) { memra_delete(block); }

void memra_delete(void* block) {
    if (!block) return;
    --live;
    std::free(block);
}

void memra_free(void* block) { memra_delete(block); }

namespace memra {
std::size_t liveBlocks() { return live.load(); }
void failAllocationAfter(std::size_t n) { failCountdown.store(n); }
}  // namespace memra
