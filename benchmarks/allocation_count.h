#pragma once
// Every heap allocation of the benchmark program is counted (allocation_count.cpp replaces
// operator new), so a benchmark can report allocations per iteration. Single-threaded program.
#include <cstdint>

#include <benchmark/benchmark.h>

namespace berrova::bench {

// Heap allocations made by the benchmark program so far.
uint64_t AllocationCount();

// Sets the counter "allocs" to the allocations per iteration since `before`.
inline void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace berrova::bench
