// Placement of boxes (plain, bat and ghost) and jelly: counts by hits left, goals and sectors.
#include <algorithm>
#include <array>
#include <vector>

#include "stage_generator/family_work.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

// Boxes by hits left ({no extra layer, one, two}) for `count` boxes worth `hits` chain hits in
// all: layers are added one box at a time while the hits allow, up to `mostLayers` per box.
std::array<int32_t, 3> BoxesByLayers(int count, int hits, int mostLayers) {
    std::array<int32_t, 3> boxes{count, 0, 0};
    int extra = std::max(0, hits - count);
    for (int layer = 1; layer <= mostLayers; ++layer) {
        for (int i = 0; i < count && extra > 0; ++i) {
            --boxes[static_cast<size_t>(layer - 1)];
            ++boxes[static_cast<size_t>(layer)];
            --extra;
        }
    }
    return boxes;
}

// How many extra layers a box may have: none at first, one after a while, two on hard stages.
int MostLayers(const StageContext& ctx, int firstStage) {
    if (ctx.stage < firstStage + 10 || ctx.difficulty < 150) return 0;
    return ctx.difficulty < 350 ? 1 : 2;
}

int BoxCount(const StageContext& ctx, int base, int per, DesignRandom& rng) {
    const int count = base + ctx.difficulty / per + rng.Range(-1, 1) - (ctx.breather ? 2 : 0);
    return std::clamp(count, 3, ctx.ballCount / 4);
}

}  // namespace

Placement PlaceRocks(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    if (!ctx.families[static_cast<size_t>(step)].Has(Family::Rocks)) return Placement::None;
    const int first = FirstStageOf(Family::Rocks);
    const int count = ctx.stage == first ? 6 : BoxCount(ctx, 3, 130, rng);
    const int hits = FamilyHits(ctx, step, r, 1500);
    const auto boxes = BoxesByLayers(count, hits, MostLayers(ctx, first));
    r.rockCounts = boxes;
    r.rockGoal = count;
    r.blockSectorBox = SectorCode(ctx.difficulty, ctx.stage < first + 20, true, rng);
    return Placement::Placed;
}

Placement PlaceBatsAndGhosts(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    const FamilySet& families = ctx.families[static_cast<size_t>(step)];
    Placement placed = Placement::None;
    if (families.Has(Family::Bats)) {
        const int first = FirstStageOf(Family::Bats);
        const int count = ctx.stage == first ? 4 : BoxCount(ctx, 3, 250, rng);
        // A bat box looks like a plain box until its last layer: beside plain boxes it has none,
        // so that every box a player cannot tell apart counts for the same goal.
        const int mostLayers = families.Has(Family::Rocks) ? 0 : std::min(1, MostLayers(ctx, first));
        r.batCounts = BoxesByLayers(count, FamilyHits(ctx, step, r, 1400), mostLayers);
        r.batGoal = count;
        r.blockSectorBat = SectorCode(ctx.difficulty, ctx.stage < first + 20, true, rng);
        placed = Placement::Placed;
    }
    if (families.Has(Family::Ghosts)) {
        const int first = FirstStageOf(Family::Ghosts);
        const int count = ctx.stage == first ? 4 : BoxCount(ctx, 3, 250, rng);
        r.ghostCounts = BoxesByLayers(count, FamilyHits(ctx, step, r, 1400), MostLayers(ctx, first));
        r.ghostGoal = count;
        r.blockSectorGhost = SectorCode(ctx.difficulty, ctx.stage < first + 20, true, rng);
        placed = Placement::Placed;
    }
    return placed;
}

Placement PlaceJelly(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    if (!ctx.families[static_cast<size_t>(step)].Has(Family::Jelly)) return Placement::None;
    const int first = FirstStageOf(Family::Jelly);
    const std::vector<int> colours = PresentColours(r);
    // A colour keeps at least half its balls bare, so every cover finds a ball of its colour.
    const int perColour = std::max(1, r.ballCount / static_cast<int>(colours.size()) / 2);
    const int wanted = ctx.stage == first ? 5 : std::clamp(3 + ctx.difficulty / 250 + rng.Range(-1, 1) -
                                                               (ctx.breather ? 2 : 0), 3, r.ballCount / 3);
    const int count = std::min(wanted, perColour * static_cast<int>(colours.size()));
    // Double jelly once single jelly is known, more of it on hard stages; never more hits than the
    // limit is worth.
    const int hits = FamilyHits(ctx, step, r, 1600);
    const int doubleShare = ctx.stage < first + 25 ? 0 : std::min(300, ctx.difficulty / 3);
    int doubles = std::min({count * doubleShare / 1000, std::max(0, hits - count), count});
    int next = rng.Range(0, static_cast<int>(colours.size()) - 1);
    for (int i = 0; i < count; ++i) {
        const int colour = colours[static_cast<size_t>(next)];
        next = (next + 1) % static_cast<int>(colours.size());
        const bool isDouble = doubles > 0;
        doubles -= isDouble ? 1 : 0;
        ++r.jellyCounts[static_cast<size_t>(colour) + (isDouble ? 5 : 0)];
    }
    r.jellyGoal = count;
    r.blockSectorJelly = SectorCode(ctx.difficulty, ctx.stage < first + 20, false, rng);
    return Placement::Placed;
}

}  // namespace berrova::stagegen
