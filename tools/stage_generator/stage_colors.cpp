#include <algorithm>
#include <array>
#include <string_view>

#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

struct FixedOpening {
    int stage;
    std::string_view colors;  // colour values the fixed opening of the stage uses
    int ballCount;            // its length
};
// Lesson stages open with a fixed ball order; the mix must hold exactly its colours.
constexpr std::array<FixedOpening, 9> kFixedOpenings{{
    {1, "0124", 35},
    {2, "0123", 49},
    {11, "0123", 49},
    {22, "0123", 49},
    {23, "0234", 49},
    {26, "0124", 49},
    {31, "1234", 49},
    {42, "234", 49},
    {70, "01234", 49},
}};

constexpr std::array<int, 2> kYellowLessons{8, 12};

const FixedOpening* FindFixedOpening(int stage) {
    for (const auto& opening : kFixedOpenings) {
        if (opening.stage == stage) return &opening;
    }
    return nullptr;
}

int ColorCountFor(const StageContext& ctx) {
    // Clearing a colour from a field that is not refilled wants few colours.
    if (std::find(ctx.plans.begin(), ctx.plans.end(), GoalPlan::ClearAll) != ctx.plans.end()) return 3;
    if (ctx.stage <= 10) return 3;
    if (ctx.difficulty < 280) return 3;
    if (ctx.difficulty < 620) return 4;
    return 5;
}

bool HasGoal(const StageInfo& record, int color) { return record.starGoals[static_cast<size_t>(color)] > 0; }

}  // namespace

void ChooseColors(StageContext& ctx, DesignRandom& rng) {
    ctx.colors = {};
    if (const FixedOpening* opening = FindFixedOpening(ctx.stage)) {
        for (char c : opening->colors) ctx.colors[static_cast<size_t>(c - '0')] = true;
        ctx.colorCount = static_cast<int>(opening->colors.size());
        return;
    }
    ctx.colorCount = ColorCountFor(ctx);
    std::array<int, 5> order{0, 1, 2, 3, 4};
    for (int i = 4; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(rng.Range(0, i))]);
    // The UFO and boss lessons drop yellow fruit: their stages have yellow.
    if (ctx.stage == kYellowLessons[0] || ctx.stage == kYellowLessons[1]) {
        const auto yellow = std::find(order.begin(), order.end(), 0);
        if (yellow - order.begin() >= ctx.colorCount) std::swap(*yellow, order[0]);
    }
    for (int i = 0; i < ctx.colorCount; ++i) ctx.colors[static_cast<size_t>(order[static_cast<size_t>(i)])] = true;
}

bool HasFixedOpening(int stage) { return FindFixedOpening(stage) != nullptr; }
int FixedOpeningBallCount(int stage) {
    const FixedOpening* opening = FindFixedOpening(stage);
    return opening ? opening->ballCount : 0;
}

void ChooseColorWeights(const StageContext& ctx, StageInfo& record, DesignRandom& rng) {
    const bool favourGoals = ctx.difficulty > 450 && !ctx.breather && rng.Chance(500);
    for (int c = 0; c < 5; ++c) {
        int32_t weight = 0;
        if (ctx.colors[static_cast<size_t>(c)]) {
            weight = favourGoals && HasGoal(record, c) ? 250 : kStandardColorWeight;
        }
        record.starPers[static_cast<size_t>(c)] = weight;
    }
}

}  // namespace berrova::stagegen
