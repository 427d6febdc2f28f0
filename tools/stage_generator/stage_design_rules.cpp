#include <algorithm>
#include <numeric>

#include <fmt/format.h>

#include "stage_data/stage_table_checks.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {

std::vector<std::string> DesignProblems(const StageInfo& r) {
    std::vector<std::string> problems;
    auto fail = [&](std::string text) { problems.push_back(fmt::format("stage {}: {}", r.stageNum, text)); };

    if (auto failure = FirstFailedCheck(r, StageCheckRules::Strict); !failure.check.empty()) {
        fail(fmt::format("{} ({})", failure.check, failure.detail));
    }
    const int colors = static_cast<int>(std::count_if(r.starPers.begin(), r.starPers.end(), [](int32_t w) { return w > 0; }));
    if (colors < 3 || colors > 5) fail(fmt::format("{} colours", colors));
    if (r.ballCount < 35 || r.ballCount > 59) fail(fmt::format("{} balls", r.ballCount));
    if (r.limit <= 0) fail("no limit");
    if (r.goalTypes.Empty()) fail("no goal");
    const bool timed = r.limitType == DataMaster::LimitType::Time;
    // Combos are counted on timed stages only.
    if (r.goalTypes.Contains(DataMaster::GoalType::Combo) && !timed) fail("combo goal on a turn stage");
    // No more balls of the goal colours than the limit could burst.
    const int starTotal = std::accumulate(r.starGoals.begin(), r.starGoals.end(), 0);
    const int capacity = TurnsWorth(r) * BallsPerTurn(colors);
    if (starTotal * 10 > capacity * 8) fail(fmt::format("star goal {} for a limit worth {}", starTotal, capacity));
    if (r.overGoal > 0 && (r.overCount < DataMaster::matchSuccessCount || r.overCount > r.ballCount)) {
        fail("over line out of reach");
    }
    return problems;
}

}  // namespace berrova::stagegen
