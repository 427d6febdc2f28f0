// Whole stages played as the all-stages sweep plays them, one after another on one core: the
// greedy bot from a fresh profile to a result (or the sweep's caps), every Kth stage of the
// table. Reports how many times real time the stages ran (game seconds per wall second) and
// how many stages a second one core plays, and the heap allocations per frame of play (each
// stage's start and end included). The table is read once, untimed, as a sweep
// worker reads it.
#include <benchmark/benchmark.h>

#include "allocation_count.h"

#include "app/headless/stage_sweep.h"

namespace berrova::bench {
namespace {

using headless::StageOutcome;
using headless::SweepOptions;

constexpr int kLastStage = 2000;

// Argument: K, the sweep's --every (every Kth stage from 1 to 2000).
void BM_SweepStages(benchmark::State& state) {
    SweepOptions options;
    options.first = 1;
    options.last = kLastStage;
    options.every = static_cast<int>(state.range(0));
    const headless::SweepTable table = headless::ReadSweepTable(options);
    if (!table.parsed) {
        state.SkipWithError(table.error.c_str());
        return;
    }
    const std::vector<int> stages = headless::SweepStages(options);
    double gameSeconds = 0;
    int64_t played = 0;
    int64_t failures = 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        for (int stage : stages) {
            const StageOutcome outcome = headless::SweepStage(stage, options, table);
            gameSeconds += outcome.time;
            ++played;
            if (outcome.IsFailure() && outcome.result != "unfinished") ++failures;
        }
    }
    using benchmark::Counter;
    state.counters["real_time_x"] = Counter(gameSeconds, Counter::kIsRate);
    state.counters["stages_per_s"] = Counter(static_cast<double>(played), Counter::kIsRate);
    state.counters["game_s"] = Counter(gameSeconds, Counter::kAvgIterations);
    const double frames = gameSeconds * 60.0;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(AllocationCount() - before) / frames : 0.0;
    state.counters["failed"] = Counter(static_cast<double>(failures), Counter::kAvgIterations);
    state.SetLabel(std::to_string(stages.size()) + " stages");
}
BENCHMARK(BM_SweepStages)->Arg(100)->ArgName("every")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace berrova::bench
