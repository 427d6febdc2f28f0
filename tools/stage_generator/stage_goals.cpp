#include <algorithm>
#include <array>

#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

int RoundTo(int value, int step) { return (value + step / 2) / step * step; }

// The present colours in a random order.
std::vector<int> ShuffledColors(const StageContext& ctx, DesignRandom& rng) {
    std::vector<int> colors;
    for (int c = 0; c < 5; ++c) {
        if (ctx.colors[static_cast<size_t>(c)]) colors.push_back(c);
    }
    for (int i = static_cast<int>(colors.size()) - 1; i > 0; --i) {
        std::swap(colors[static_cast<size_t>(i)], colors[static_cast<size_t>(rng.Range(0, i))]);
    }
    return colors;
}

// Share (permille) of what a limit allows that a goal asks for: bigger as stages rise,
// smaller on breathers, when a second goal shares the limit and for each obstacle family whose
// goal shares it too.
int Effort(const StageContext& ctx, bool shared, int families = 0) {
    int effort = 350 + 400 * ctx.difficulty / 1000 - (ctx.breather ? 80 : 0);
    if (shared) effort = effort * 7 / 10;
    return effort * std::max(40, 100 - 25 * families) / 100;
}

void StarGoals(const StageContext& ctx, bool shared, int families, StageInfo& r, DesignRandom& rng) {
    const int capacity = TurnsWorth(r) * BallsPerTurn(ctx.colorCount);
    const auto colors = ShuffledColors(ctx, rng);
    // Obstacle goals take slots of the goal panel too.
    const int goalColors = rng.Range(1, std::min(3 - std::min(families, 2), ctx.colorCount - 1));
    // Each colour is only part of the field: fewer goal colours ask for less in all.
    const int total = capacity * Effort(ctx, shared, families) / 1000 * (goalColors + 2) / (ctx.colorCount + 2);
    const int each = std::max(5, RoundTo(total / goalColors, 5));
    for (int i = 0; i < goalColors; ++i) r.starGoals[static_cast<size_t>(colors[static_cast<size_t>(i)])] = each;
}

void ScoreGoal(const StageContext& ctx, bool shared, int families, StageInfo& r) {
    // A chain of five scores 80; bombs and longer chains lift the average.
    const int expected = TurnsWorth(r) * 90;
    r.scoreGoal = std::max(1000, RoundTo(expected * (Effort(ctx, shared, families) + 150) / 1000, 500));
}

void SpecialGoals(const StageContext& ctx, bool shared, StageInfo& r, DesignRandom& rng) {
    const int d = ctx.difficulty;
    r.specialGoals[0] = std::max(1, 1 + d / 400 - (shared ? 1 : 0));
    if (d > 500 && !shared && rng.Chance(400)) r.specialGoals[1] = 1;
}

void ComboGoal(const StageContext& ctx, StageInfo& r) { r.comboGoal = 3 + 5 * ctx.difficulty / 1000; }

void OverGoal(const StageContext& ctx, int families, StageInfo& r) {
    r.overCount = 6 + ctx.difficulty / 400;
    r.overGoal = std::max(1, 2 + ctx.difficulty / 500 - families);
}

void ClearAllGoal(const StageContext& ctx, StageInfo& r, DesignRandom& rng) {
    r.clearStarGoals[static_cast<size_t>(ShuffledColors(ctx, rng).front())] = 1;
}

bool IsClearAllStage(int stage) { return stage >= 75 && stage % 50 == 25; }

GoalPlan RollPlan(const StageContext& ctx, DesignRandom& rng) {
    const int roll = rng.Range(0, 99);
    if (ctx.timed && roll < 25) return GoalPlan::Combo;
    if (roll < 55) return GoalPlan::Star;
    if (roll < 70) return GoalPlan::Score;
    if (roll < 80) return ctx.stage >= 20 ? GoalPlan::StarScore : GoalPlan::Star;
    if (roll < 88) return GoalPlan::Special;
    if (roll < 94) return ctx.stage >= 60 ? GoalPlan::Over : GoalPlan::StarSpecial;
    return GoalPlan::StarSpecial;
}

}  // namespace

int BallsPerTurn(int colorCount) { return 9 - colorCount; }

void ChooseMissionPlans(StageContext& ctx, DesignRandom& rng) {
    const int s = ctx.stage;
    ctx.stepCount = (s % 100 == 0) ? 3 : (s >= 30 && s % 20 == 10) ? 2 : 1;
    ctx.plans.clear();
    if (s <= 9 || s == 1) {
        ctx.plans.push_back(GoalPlan::Star);
    } else if (s == 13) {
        ctx.plans.push_back(GoalPlan::StarSpecial);  // the first bomb is taught here
    } else if (IsClearAllStage(s)) {
        ctx.plans.push_back(GoalPlan::ClearAll);
    } else {
        ctx.plans.push_back(RollPlan(ctx, rng));
    }
    // Each further step asks for something other than the step before it.
    while (static_cast<int>(ctx.plans.size()) < ctx.stepCount) {
        GoalPlan next = RollPlan(ctx, rng);
        while (next == ctx.plans.back()) next = RollPlan(ctx, rng);
        ctx.plans.push_back(next);
    }
}

void ApplyGoalPlan(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    const GoalPlan plan = ctx.plans[static_cast<size_t>(step)];
    const int families = ctx.families.empty() ? 0 : ctx.families[static_cast<size_t>(step)].Count();
    if (ctx.stage == 1) {
        // The first lesson counts 24 balls of any colour; the goal columns only mark it a star stage.
        for (int c = 0; c < 5; ++c) r.starGoals[static_cast<size_t>(c)] = ctx.colors[static_cast<size_t>(c)] ? 6 : 0;
        return;
    }
    switch (plan) {
        case GoalPlan::Star: StarGoals(ctx, false, families, r, rng); break;
        case GoalPlan::Score: ScoreGoal(ctx, false, families, r); break;
        case GoalPlan::StarScore:
            StarGoals(ctx, true, families, r, rng);
            ScoreGoal(ctx, true, families, r);
            break;
        case GoalPlan::Special: SpecialGoals(ctx, families > 0, r, rng); break;
        case GoalPlan::StarSpecial:
            StarGoals(ctx, true, families, r, rng);
            SpecialGoals(ctx, true, r, rng);
            break;
        case GoalPlan::Combo: ComboGoal(ctx, r); break;
        case GoalPlan::Over: OverGoal(ctx, families, r); break;
        case GoalPlan::ClearAll: ClearAllGoal(ctx, r, rng); break;
        case GoalPlan::Obstacles: break;
    }
}

void ChooseScoreMax(StageInfo& r) {
    r.scoreMax = std::max({3000, RoundTo(TurnsWorth(r) * 120, 500), RoundTo(r.scoreGoal * 2, 500)});
}

}  // namespace berrova::stagegen
