// Reading the whole committed stage table, as the main scene does at start.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "stage_data/db_manager.h"

namespace {

// A file that cannot be opened yields an empty string rather than an error, which the whole-table
// benchmark tests for; binary mode keeps the bytes unconverted.
std::string CommittedTable() {
    std::ifstream in(std::string(BERROVA_DATA_DIR) + "/stage_table.csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_InputDBData_WholeTable(benchmark::State& state) {
    const std::string table = CommittedTable();
    if (table.empty()) {
        state.SkipWithError("data/stage_table.csv not found");
        return;
    }
    // Built once outside the loop, so passes after the first read into a manager that has already
    // taken the table.
    berrova::DBManager db;
    for (auto _ : state) {
        db.InputDBData(table);
        benchmark::DoNotOptimize(db.StageInfos().Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
    state.counters["records"] = static_cast<double>(db.StageInfos().Size() + db.StageInfosTwo().Size() +
                                                    db.StageInfosThree().Size());
}
BENCHMARK(BM_InputDBData_WholeTable)->Unit(benchmark::kMillisecond);

void BM_GetStageInfo(benchmark::State& state) {
    // Parsing and InitAdv run before the loop, so only the lookups are timed.
    berrova::DBManager db(CommittedTable());
    db.InitAdv();
    int stage = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(db.GetStageInfo(stage, 0));
        // Cycles through 1 to 2000 without reaching 0: 1999 gives 2000, then 2000 % 2000 + 1 gives
        // 1.
        stage = stage % 2000 + 1;
    }
}
BENCHMARK(BM_GetStageInfo);

}  // namespace
