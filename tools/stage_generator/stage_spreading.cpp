// Placement of the families that grow while the stage is played: ice blocks (by extra layers),
// the snow balls that freeze fruit for the ice goal, and frogs (by how often their kind spreads).
#include <algorithm>
#include <array>
#include <numeric>

#include "stage_generator/family_work.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

template <size_t N>
int32_t Sum(const std::array<int32_t, N>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

// Every chain adds one ice block while a block has a bare neighbour, and frogs spread on their
// kind's beat: a few pieces at the start are already a goal that grows.
int StartCount(const StageContext& ctx, int least, int most, DesignRandom& rng) {
    return std::clamp(least + ctx.difficulty / 400 + rng.Range(0, 1) - (ctx.breather ? 1 : 0), least, most);
}

constexpr int kLessonPieces = 3;
// The snow lesson's snow balls beside its ice.
constexpr int kSnowLessonBalls = 2;

}  // namespace

Placement PlaceIce(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    const FamilySet& families = ctx.families[static_cast<size_t>(step)];
    const bool ice = families.Has(Family::Ice);
    const bool snow = families.Has(Family::Snow);
    if (!ice && !snow) return Placement::None;
    const int first = FirstStageOf(Family::Ice);
    const bool lesson = ctx.stage == first || ctx.stage == first + 1;
    // Snow balls count for nothing themselves: the ice they make is the goal, so a little ice
    // comes with them.
    const int count = lesson || !ice ? (snow && !ice ? 1 : kLessonPieces) : StartCount(ctx, 2, 4, rng);
    // Extra layers once spreading ice is known: they take a chain each, and only the block
    // itself is thicker (the ice it spreads breaks at one hit).
    const int mostLayers = ctx.stage < first + 20 ? 0 : ctx.difficulty < 400 ? 1 : 2;
    const int thick =
        mostLayers == 0 ? 0 : std::min(count / 2, std::max(0, FamilyHits(ctx, step, r, 1500) / 4 - count));
    r.iceCounts = {count - thick, mostLayers == 1 ? thick : thick - thick / 2, mostLayers == 2 ? thick / 2 : 0};
    r.iceGoal = Sum(r.iceCounts);
    r.blockSectorIce1 = SectorCode(ctx.difficulty, ctx.stage < first + 20, true, rng);
    if (r.iceCounts[1] > 0) r.blockSectorIce2 = SectorCode(ctx.difficulty, false, true, rng);
    if (r.iceCounts[2] > 0) r.blockSectorIce3 = SectorCode(ctx.difficulty, false, true, rng);
    if (snow) {
        const int snowFirst = FirstStageOf(Family::Snow);
        r.snowBallCount =
            ctx.stage == snowFirst ? kSnowLessonBalls : std::clamp(1 + ctx.difficulty / 500 + rng.Range(0, 1), 1, 3);
        r.blockSectorSnow = SectorCode(ctx.difficulty, ctx.stage < snowFirst + 20, true, rng);
    }
    return Placement::Placed;
}

Placement PlaceFrogs(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    if (!ctx.families[static_cast<size_t>(step)].Has(Family::Frogs)) return Placement::None;
    const int first = FirstStageOf(Family::Frogs);
    const bool lesson = ctx.stage == first || ctx.stage == first + 1;
    // Frogs are removed one a chain at best while they spread: fewer of them to start with.
    const int count = lesson ? kLessonPieces : StartCount(ctx, 1, 3, rng);
    // Kind 1 spreads every third chain, kind 2 every second, kind 3 after every chain: the faster
    // kinds come later, and the fastest only one at a time on hard stages.
    const int fast = ctx.stage < first + 20 || ctx.difficulty < 400 ? 0 : std::min(count / 3, 1 + ctx.difficulty / 500);
    const int fastest = fast > 0 && ctx.difficulty > 600 && ctx.stage > first + 60 && rng.Chance(300) ? 1 : 0;
    r.frogCounts = {count - fast, fast - fastest, fastest};
    r.frogGoal = Sum(r.frogCounts);
    r.blockSectorWater1 = SectorCode(ctx.difficulty, ctx.stage < first + 20, false, rng);
    if (r.frogCounts[1] > 0) r.blockSectorWater2 = SectorCode(ctx.difficulty, false, false, rng);
    if (r.frogCounts[2] > 0) r.blockSectorWater3 = SectorCode(ctx.difficulty, false, false, rng);
    return Placement::Placed;
}

}  // namespace berrova::stagegen
