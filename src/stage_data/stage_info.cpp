/*
 * Builds a goal set purely from a record's numbers: a nonzero goal value, or an array with a
 * nonzero entry, adds its kind. The record's own goalTypes is not read, so it can be assigned from
 * the result.
 */
#include "stage_data/stage_info.h"

#include <algorithm>

namespace berrova {
namespace {

template <size_t N>
bool AnyNonZero(const std::array<int32_t, N>& values) {
    return std::any_of(values.begin(), values.end(), [](int32_t v) { return v != 0; });
}

}  // namespace

GoalSet DeriveGoalTypes(const StageInfo& r) {
    using G = DataMaster::GoalType;
    GoalSet goals;
    auto addWhen = [&goals](bool holds, G goal) {
        if (holds) goals.Add(goal);
    };
    addWhen(AnyNonZero(r.starGoals), G::Star);
    addWhen(AnyNonZero(r.specialGoals), G::Special);
    addWhen(r.rockGoal != 0, G::Rock);
    addWhen(r.batGoal != 0, G::Bat);
    addWhen(r.ghostGoal != 0, G::Ghost);
    addWhen(r.jellyGoal != 0, G::Jelly);
    addWhen(r.dropGoal != 0, G::Drop);
    addWhen(r.scoreGoal != 0, G::Score);
    // Boss and UFO depend on hit points, not on bossCount or ufoGoals: a record with bossCount 2
    // and bossHp 0 gets no Boss goal.
    addWhen(r.bossHp != 0, G::Boss);
    addWhen(r.ufoHp != 0, G::UFO);
    addWhen(r.overGoal != 0, G::Over);
    addWhen(AnyNonZero(r.clearStarGoals), G::ClearAllStar);
    addWhen(r.comboGoal != 0, G::Combo);
    addWhen(r.frogGoal != 0, G::Frog);
    addWhen(r.iceGoal != 0, G::Ice);
    addWhen(r.webGoal != 0, G::SpiderWeb);
    addWhen(AnyNonZero(r.jailCounts), G::Jail);
    addWhen(r.reaperGoal != 0, G::Reaper);
    addWhen(r.timeBombGoal != 0, G::TimeBomb);
    return goals;
}

}  // namespace berrova
