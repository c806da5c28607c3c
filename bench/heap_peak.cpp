/*
 * Replaces the C allocation functions with ones that keep a running total of live bytes and its
 * highest value, both process-wide atomics. Allocations call added and releases call removed
 * around the C library's own functions. A measurement resets the peak to the current total, runs
 * the work and takes the difference, so measurements must not nest or overlap, and other threads'
 * allocations count too.
 */
#include "heap_peak.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <malloc.h>

namespace velmora::bench {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCounted = false;
#else
constexpr bool kCounted = true;
#endif

// Constant-initialised, so allocations made before main are counted correctly.
std::atomic<std::int64_t> inUse{0};
std::atomic<std::int64_t> peak{0};

#if !defined(__SANITIZE_ADDRESS__)
// Counts the usable size, not the requested one, because free can ask for the same figure again.
void added(void* block)
{
    if (block) {
        const auto now = inUse.fetch_add(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed)
            + std::int64_t(malloc_usable_size(block));
        auto seen = peak.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once this total is stored or another
        // thread has stored one at least as high.
        while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
        }
    }
}

void removed(void* block)
{
    if (block) {
        inUse.fetch_sub(std::int64_t(malloc_usable_size(block)), std::memory_order_relaxed);
    }
}
#endif

} // namespace

bool heapIsCounted()
{
    return kCounted;
}

std::int64_t heapInUseBytes()
{
    return inUse.load(std::memory_order_relaxed);
}

std::int64_t peakHeapBytesOf(const std::function<void()>& work)
{
    // If 1000 bytes are in use and the total reaches 1600, the result is 600; work that only frees
    // gives 0.
    const auto before = inUse.load(std::memory_order_relaxed);
    peak.store(before, std::memory_order_relaxed);
    work();
    return peak.load(std::memory_order_relaxed) - before;
}

void reportPeakHeap(benchmark::State& state, const std::function<void()>& work)
{
    if (heapIsCounted()) {
        state.counters["peak_heap"] = benchmark::Counter(double(peakHeapBytesOf(work)), benchmark::Counter::kDefaults,
                                                         benchmark::Counter::OneK::kIs1024);
    }
}

} // namespace velmora::bench

#if !defined(__SANITIZE_ADDRESS__)
// The program's own allocation functions: they count each block and hand the work to the C library's.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);

void* malloc(size_t size)
{
    void* block = __libc_malloc(size);
    velmora::bench::added(block);
    return block;
}

void* calloc(size_t count, size_t size)
{
    void* block = __libc_calloc(count, size);
    velmora::bench::added(block);
    return block;
}

void* realloc(void* block, size_t size)
{
    // The size must be read before the call, which may release the block.
    velmora::bench::removed(block);
    void* moved = __libc_realloc(block, size);
    // A null result with a nonzero size means failure: the old block is still live and is counted
    // again. With size 0 nothing is added.
    velmora::bench::added(moved ? moved : (size == 0 ? nullptr : block));
    return moved;
}

void free(void* block)
{
    velmora::bench::removed(block);
    __libc_free(block);
}

void* memalign(size_t alignment, size_t size)
{
    void* block = __libc_memalign(alignment, size);
    velmora::bench::added(block);
    return block;
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    void* block = memalign(alignment, size);
    if (!block) {
        return ENOMEM;
    }
    *result = block;
    return 0;
}

void* valloc(size_t size)
{
    return memalign(4096, size);
}

void* pvalloc(size_t size)
{
    // Rounds up to whole pages: 5000 becomes 8192, and 4096 stays 4096.
    return memalign(4096, (size + 4095) & ~size_t(4095));
}
}
#endif
