#include "playtest/calibrate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "play/game_master.h"
#include "stage_generator/difficulty_target.h"
#include "stage_generator/stage_generator.h"

namespace berrova::playtest {
namespace {

// A stage in its band this close to its aim is left as it is: a playtest of a few dozen plays
// cannot tell it apart from one on the aim.
constexpr double kCloseEnough = 0.08;
// Seconds are moved in steps of five.
constexpr int kSecondsStep = 5;

struct StagePlays {
    int plays = 0;
    int wins = 0;
    int mostContinues = 0;
    bool timed = false;
    int lostToLimit = 0;
    int lostOtherwise = 0;    // to a time bomb or a stuck field: no limit would have saved them
    std::vector<int> needed;  // extra limit each cleared play needed
};

int RoundUpTo(int value, int step) {
    const int down = value >= 0 ? value / step * step : -((-value + step - 1) / step) * step;
    return down == value ? value : down + step;
}

// The extra limit with which `aim` of the plays would have been won. On a mission it is added to
// every step: a play's continues and the limit it had left say what the whole mission needed, and
// a mission is mostly lost on one step, which needs all of it.
int ExtraForAim(const StagePlays& s, double aim) {
    std::vector<int> needed = s.needed;
    std::sort(needed.begin(), needed.end());
    const size_t wanted = static_cast<size_t>(std::max(1.0, std::ceil(aim * s.plays - 1e-9)));
    const int perContinue = s.timed ? GameMaster::kContinueSeconds : GameMaster::kContinueTurns;
    // Beyond what the plays show (too few cleared even with continues): one continue's worth
    // more than the most they took.
    int extra = wanted <= needed.size() ? needed[wanted - 1] : (s.mostContinues + 1) * perContinue;
    if (s.timed) extra = RoundUpTo(extra, kSecondsStep);
    return extra;
}

int DesignLimit(int stage, uint64_t seed) { return stagegen::DesignStage(stage, seed).front().limit; }
int LimitWith(int stage, uint64_t seed, const stagegen::StageAdjustment& adjustment) {
    return stagegen::DesignStage(stage, seed, adjustment).front().limit;
}

}  // namespace

CalibrationOutcome Calibrate(const std::vector<PlayRecord>& plays, const std::string& model,
                             const stagegen::StageCalibration& previous, uint64_t designSeed) {
    std::map<int, StagePlays> byStage;
    std::set<std::pair<int, uint64_t>> seen;
    for (const PlayRecord& play : plays) {
        if (play.model != model || play.Broken() || !seen.emplace(play.stage, play.seed).second) continue;
        StagePlays& s = byStage[play.stage];
        ++s.plays;
        s.wins += play.won ? 1 : 0;
        s.timed = play.timed;
        s.mostContinues = std::max(s.mostContinues, play.continues);
        if (!play.won) ++(play.cause == "limit" ? s.lostToLimit : s.lostOtherwise);
        if (const std::optional<int> extra = play.ExtraLimitNeeded()) s.needed.push_back(*extra);
    }
    CalibrationOutcome outcome;
    outcome.calibration = previous;
    for (const auto& [stage, s] : byStage) {
        const std::optional<stagegen::WinBand> band = stagegen::TargetBand(model, stage);
        if (!band || s.plays == 0) continue;
        const double rate = static_cast<double>(s.wins) / s.plays;
        const double aim = stagegen::TargetWinRate(stage);
        if (band->Holds(rate) && std::abs(rate - aim) <= kCloseEnough) continue;

        const stagegen::StageAdjustment before = previous.For(stage);
        stagegen::StageAdjustment after = before;
        const int design = DesignLimit(stage, designSeed);
        const int now = LimitWith(stage, designSeed, before);
        const int wanted = now + ExtraForAim(s, aim);
        // Twice the design's limit at most; below the least limit the generator keeps, the goals grow.
        after.limit = std::min(wanted, 2 * design) - design;
        const int reached = LimitWith(stage, designSeed, after);
        const double scale = 1.0 + (rate - aim);
        const bool lostBeyondLimit = s.lostOtherwise > s.lostToLimit;
        if ((rate > aim && reached > wanted) || (rate < aim && (wanted > 2 * design || lostBeyondLimit))) {
            after.goalPermille = std::clamp(static_cast<int>(std::lround(before.goalPermille * scale / 10.0) * 10),
                                            stagegen::kLeastGoalPermille, stagegen::kMostGoalPermille);
        }
        if (after == before) continue;
        outcome.calibration.Set(stage, after);
        outcome.changes.push_back(CalibrationChange{stage, rate, aim, before, after});
    }
    return outcome;
}

}  // namespace berrova::playtest
