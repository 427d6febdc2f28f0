// Placement of spider webs (strengths), jailed fruit (colours and locks), reapers (places, needed
// colours and locks) and time bombs (colours, timers and how many start on the field).
#include <algorithm>
#include <array>
#include <vector>

#include "stage_generator/family_work.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

bool IsLessonOf(const StageContext& ctx, Family family, int followUps) {
    const int first = FirstStageOf(family);
    return ctx.stage >= first && ctx.stage <= first + followUps;
}

// A count of pieces that grows with the difficulty, with fewer on breathers.
int PieceCount(const StageContext& ctx, int base, int per, int most, DesignRandom& rng) {
    const int count = base + ctx.difficulty / per + rng.Range(0, 1) - (ctx.breather ? 1 : 0);
    return std::clamp(count, 1, most);
}

// The most bare fruit of one colour a lock may ask a chain for: long chains are rarer the more
// colours share the field.
int MostLocks(int colourCount) { return colourCount <= 3 ? 6 : colourCount == 4 ? 5 : 4; }

// The present colours from a random one on, `kinds` of them, repeated over `count` pieces.
std::vector<int> PieceColours(const StageInfo& r, int count, int kinds, DesignRandom& rng) {
    const std::vector<int> present = PresentColours(r);
    const int size = static_cast<int>(present.size());
    kinds = std::clamp(kinds, 1, size);
    const int start = rng.Range(0, size - 1);
    std::vector<int> colours;
    colours.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) colours.push_back(present[static_cast<size_t>((start + i % kinds) % size)]);
    return colours;
}

// The jail lesson frees a green jailed fruit with a chain of three; the stage after it shows a
// jail of five that bombs bring down to three.
constexpr int kJailLessonColour = 1;
constexpr int kLessonJails = 3;
// The reaper lesson's chain of white fruit passes two reapers standing in the middle band.
constexpr int kReaperLessonColour = 4;
constexpr std::array<int, 2> kReaperLessonPlaces{2, 4};
// Reaper places are the last digit of the reaper code: ten fixed places on the field.
constexpr int kReaperPlaces = 10;
// The time bomb lesson's bombs, green like most of its fixed opening, and its timer on the
// lesson's clock.
constexpr int kTimeBombLessonCount = 3;
constexpr int kTimeBombLessonColour = 1;
constexpr int kTimeBombLessonSeconds = 30;

// Turns (or, on a clock, seconds) a time bomb of the step's first timer counts down from: a chain
// of its colour through it is needed before then. The second timer runs longer.
int BombTimer(const StageContext& ctx, const StageInfo& r, int kind) {
    const int turns = std::clamp(14 - ctx.difficulty / 150 + (ctx.breather ? 2 : 0), 8, 14) + 4 * kind;
    return r.limitType == DataMaster::LimitType::Time ? turns * 5 / 2 : turns;
}

}  // namespace

Placement PlaceWebs(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    if (!ctx.families[static_cast<size_t>(step)].Has(Family::Webs)) return Placement::None;
    const int first = FirstStageOf(Family::Webs);
    const int count = IsLessonOf(ctx, Family::Webs, 1) ? 5 : PieceCount(ctx, 3, 250, r.ballCount / 4, rng);
    // Two-layer webs once single webs are known, never more hits than the limit is worth.
    const int strongShare = ctx.stage < first + 25 ? 0 : std::min(400, ctx.difficulty / 2);
    const int hits = FamilyHits(ctx, step, r, 1600);
    const int strong = std::min({count * strongShare / 1000, std::max(0, hits - count), count});
    r.webCounts = {count - strong, strong};
    r.webGoal = count;
    r.blockSectorWeb = SectorCode(ctx.difficulty, ctx.stage < first + 20, false, rng);
    return Placement::Placed;
}

Placement PlaceJails(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    if (!ctx.families[static_cast<size_t>(step)].Has(Family::Jails)) return Placement::None;
    const int first = FirstStageOf(Family::Jails);
    const int colourCount = static_cast<int>(PresentColours(r).size());
    if (ctx.stage == first) {
        r.jailCounts[kJailLessonColour] = kLessonJails;
        r.jailHp = 3;
    } else {
        const int count = ctx.stage == first + 1 ? kLessonJails : PieceCount(ctx, 2, 500, 4, rng);
        const int kinds = ctx.stage < first + 30 ? 1 : 1 + ctx.difficulty / 350;
        for (int colour : PieceColours(r, count, kinds, rng)) ++r.jailCounts[static_cast<size_t>(colour)];
        // Locks above three want a long chain or a bomb; the stage after the lesson shows five.
        const int locks = ctx.stage == first + 1 ? 5 : 3 + ctx.difficulty / 350 - (ctx.breather ? 1 : 0);
        r.jailHp = std::clamp(locks, 3, MostLocks(colourCount));
    }
    int total = 0;
    for (int32_t n : r.jailCounts) total += n;
    r.jailStart = total;
    r.blockSectorJail = SectorCode(ctx.difficulty, ctx.stage < first + 20, false, rng);
    return Placement::Placed;
}

Placement PlaceReapers(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    if (!ctx.families[static_cast<size_t>(step)].Has(Family::Reapers)) return Placement::None;
    const int first = FirstStageOf(Family::Reapers);
    const std::vector<int> present = PresentColours(r);
    const int colourCount = static_cast<int>(present.size());
    const bool lesson = ctx.stage == first;
    const int count = lesson ? 2 : PieceCount(ctx, 1, 400, 3, rng);
    // One needed colour at first, two or three on hard stages; locks grow with the difficulty.
    const int needs = lesson || ctx.stage < first + 60 ? 1 : std::min(colourCount - 1, 1 + ctx.difficulty / 500);
    const int locks = lesson ? 3 : std::clamp(3 + ctx.difficulty / 400, 3, MostLocks(colourCount));
    std::array<int, kReaperPlaces> places{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = kReaperPlaces - 1; i > 0; --i)
        std::swap(places[static_cast<size_t>(i)], places[static_cast<size_t>(rng.Range(0, i))]);
    for (int i = 0; i < count; ++i) {
        std::array<bool, 5> marked{};
        if (lesson) {
            marked[kReaperLessonColour] = true;
        } else {
            for (int colour : PieceColours(r, needs, needs, rng)) marked[static_cast<size_t>(colour)] = true;
        }
        // The code's first five digits mark the needed colours ('1'), the last one is the place.
        int32_t code = 0;
        for (bool m : marked) code = code * 10 + (m ? 1 : 2);
        const int place = lesson ? kReaperLessonPlaces[static_cast<size_t>(i)] : places[static_cast<size_t>(i)];
        r.reaperTypes[static_cast<size_t>(i)] = code * 10 + place;
        r.reaperLockCounts[static_cast<size_t>(i)] = locks;
    }
    r.reaperCount = count;
    r.reaperGoal = count;
    return Placement::Placed;
}

Placement PlaceTimeBombs(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    if (!ctx.families[static_cast<size_t>(step)].Has(Family::TimeBombs)) return Placement::None;
    const int first = FirstStageOf(Family::TimeBombs);
    const bool lesson = ctx.stage == first;
    const int count = lesson ? kTimeBombLessonCount : PieceCount(ctx, 2, 500, 4, rng);
    // A second, longer timer on hard stages for about a third of the bombs.
    const int longer = ctx.difficulty > 400 && count > 1 ? count / 3 : 0;
    const int kinds = ctx.stage < first + 30 ? 1 : 2;
    const std::vector<int> colours =
        lesson ? std::vector<int>(kTimeBombLessonCount, kTimeBombLessonColour) : PieceColours(r, count, kinds, rng);
    for (int i = 0; i < count; ++i) {
        const int index = 5 * (i < longer ? 1 : 0) + colours[static_cast<size_t>(i)];
        ++r.timeBombCounts[static_cast<size_t>(index)];
    }
    r.timeBombHps = {lesson ? kTimeBombLessonSeconds : BombTimer(ctx, r, 0), longer > 0 ? BombTimer(ctx, r, 1) : 0, 0};
    r.timeBombStart = lesson ? 1 : std::min(count, 1 + ctx.difficulty / 500);
    r.timeBombGoal = count;
    r.blockSectorTimeBomb1 = SectorCode(ctx.difficulty, ctx.stage < first + 20, false, rng);
    if (longer > 0) r.blockSectorTimeBomb2 = SectorCode(ctx.difficulty, false, false, rng);
    return Placement::Placed;
}

}  // namespace berrova::stagegen
