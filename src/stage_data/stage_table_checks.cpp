#include "stage_data/stage_table_checks.h"

#include <numeric>

#include <fmt/format.h>

#include "stage_data/stage_table_text.h"

namespace berrova {
namespace {

constexpr int kColors = DataMaster::ColorCount;

template <size_t N>
int64_t Sum(const std::array<int32_t, N>& values) {
    return std::accumulate(values.begin(), values.end(), int64_t{0});
}

bool Present(const StageInfo& r, int color) { return r.starPers[static_cast<size_t>(color)] != 0; }

// First colour that is asked for (entry >= atLeast) without appearing, or -1.
int AbsentColorAskedFor(const StageInfo& r, const std::array<int32_t, 5>& perColor, int32_t atLeast) {
    for (int c = 0; c < kColors; ++c) {
        if (perColor[static_cast<size_t>(c)] >= atLeast && !Present(r, c)) return c;
    }
    return -1;
}

std::string ShortOf(std::string_view placed, int64_t have, std::string_view goal, int64_t want) {
    return fmt::format("{} total {} is below {} {}", placed, have, goal, want);
}

}  // namespace

StageCheckFailure FirstFailedCheck(const StageInfo& r, StageCheckRules rules) {
    const bool strict = rules == StageCheckRules::Strict;
    const int stage = r.stageNum;

    if (strict || stage > 1) {
        if (int c = AbsentColorAskedFor(r, r.starGoals, 1); c >= 0) {
            return {"Color Error", fmt::format("starGoals asks for colour {} whose weight is 0", c)};
        }
    }
    if (Sum(r.rockCounts) < r.rockGoal) {
        return {"Rock Error", ShortOf("rockCounts", Sum(r.rockCounts), "rockGoal", r.rockGoal)};
    }
    if (Sum(r.batCounts) < r.batGoal) {
        return {"Bat Error", ShortOf("batCounts", Sum(r.batCounts), "batGoal", r.batGoal)};
    }
    if (Sum(r.ghostCounts) < r.ghostGoal) {
        return {"Ghost Error", ShortOf("ghostCounts", Sum(r.ghostCounts), "ghostGoal", r.ghostGoal)};
    }
    int64_t jelly = 0;
    for (int c = 0; c < kColors; ++c) {
        if (!Present(r, c)) continue;
        jelly += int64_t{r.jellyCounts[static_cast<size_t>(c)]} + r.jellyCounts[static_cast<size_t>(c + 5)];
    }
    if (jelly < r.jellyGoal) {
        return {"Jelly Error", ShortOf("jellyCounts on present colours", jelly, "jellyGoal", r.jellyGoal)};
    }
    if (stage <= (strict ? 79 : 45)) {
        if (int c = AbsentColorAskedFor(r, r.ufoGoals, 1); c >= 0) {
            return {"UFO Error", fmt::format("ufoGoals asks for colour {} whose weight is 0", c)};
        }
    }
    if (int c = AbsentColorAskedFor(r, r.clearStarGoals, 1); c >= 0) {
        return {"Clear Error", fmt::format("clearStarGoals asks for colour {} whose weight is 0", c)};
    }
    if (Sum(r.frogCounts) < r.frogGoal) {
        return {"Frog Error", ShortOf("frogCounts", Sum(r.frogCounts), "frogGoal", r.frogGoal)};
    }
    if (Sum(r.iceCounts) < r.iceGoal) {
        return {"Ice Error", ShortOf("iceCounts", Sum(r.iceCounts), "iceGoal", r.iceGoal)};
    }
    if (Sum(r.webCounts) < r.webGoal) {
        return {"Web Error", ShortOf("webCounts", Sum(r.webCounts), "webGoal", r.webGoal)};
    }
    if (stage <= 90) {
        if (int c = AbsentColorAskedFor(r, r.jailCounts, 1); c >= 0) {
            return {"Jail Error", fmt::format("jailCounts jails colour {} whose weight is 0", c)};
        }
    }
    if (r.reaperCount < r.reaperGoal) {
        return {"Reaper Error", ShortOf("reaperCount", r.reaperCount, "reaperGoal", r.reaperGoal)};
    }
    if (Sum(r.timeBombCounts) < r.timeBombGoal) {
        return {"TimeBomb Error",
                ShortOf("timeBombCounts", Sum(r.timeBombCounts), "timeBombGoal", r.timeBombGoal)};
    }
    const int lowest = strict ? 35 : 34;
    if ((strict || stage > 30) && (r.ballCount < lowest || r.ballCount > 59)) {
        return {"BallCount Error", fmt::format("ballCount {} is outside {}-59", r.ballCount, lowest)};
    }
    return {};
}

std::vector<StageTableProblem> FindStageTableProblems(std::string_view text, StageCheckRules rules,
                                                      bool stopAtFirst) {
    std::vector<StageTableProblem> problems;
    StageCells cells;
    ForEachTableLine(text, [&](int lineNumber, std::string_view line) {
        if (stopAtFirst && !problems.empty()) return;
        if (!SplitStageCells(line, cells)) return;
        StageInfo record;
        StageLineError error;
        switch (ReadStageLine(cells, record, error)) {
            case StageLineKind::Ignored:
                return;
            case StageLineKind::Damaged:
                problems.push_back({lineNumber, std::string(cells[0]), std::string(kCellErrorName),
                                    fmt::format("column {} ({}): {}", error.column, error.field, error.reason)});
                return;
            case StageLineKind::Record:
                break;
        }
        if (auto failure = FirstFailedCheck(record, rules); !failure.check.empty()) {
            problems.push_back({lineNumber, std::to_string(record.stageNum), std::string(failure.check),
                                std::move(failure.detail)});
        }
    });
    return problems;
}

}  // namespace berrova
