#pragma once
// How much of a step's limit one obstacle family may ask for, and the colours it may use.
#include <algorithm>
#include <vector>

#include "stage_generator/stage_design.h"

namespace berrova::stagegen {

// The colours the record's mix holds, in colour order.
inline std::vector<int> PresentColours(const StageInfo& r) {
    std::vector<int> colours;
    for (int c = 0; c < 5; ++c) {
        if (r.starPers[static_cast<size_t>(c)] > 0) colours.push_back(c);
    }
    return colours;
}

// Hits the family's pieces may need in all, for a family whose pieces take `hitsPerTurn`
// (permille) hits from a turn of play: a share of the limit that rises with the difficulty,
// falls on breathers, and is split with the step's other families and its colour or score goal.
inline int FamilyHits(const StageContext& ctx, int step, const StageInfo& record, int hitsPerTurn) {
    const size_t s = static_cast<size_t>(step);
    int share = 400 + 100 * ctx.difficulty / 1000 - (ctx.breather ? 100 : 0);
    if (ctx.plans[s] != GoalPlan::Obstacles) share = share * 7 / 10;
    share /= std::max(1, ctx.families[s].Count());
    return std::max(1, TurnsWorth(record) * share / 1000 * hitsPerTurn / 1000);
}

}  // namespace berrova::stagegen
