#pragma once

// The peak of the heap while a piece of work runs, for benchmarks that report memory as well as time.
// Every allocation of the process goes through this program's malloc, which counts the bytes in use.
// Under a sanitizer (which brings its own allocator) nothing is counted.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

namespace velmora::bench {

// Whether allocations are counted in this build.
bool heapIsCounted();

// The most bytes the work had allocated at once, beyond what was in use when it started.
std::int64_t peakHeapBytesOf(const std::function<void()>& work);

// The bytes the process has allocated and not freed, now.
std::int64_t heapInUseBytes();

// Runs the work once more after the timed runs and reports its peak heap as the "peak_heap" counter.
void reportPeakHeap(benchmark::State& state, const std::function<void()>& work);

} // namespace velmora::bench
