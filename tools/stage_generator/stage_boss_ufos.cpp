// Placement of the boss (count, hit points, shield) and of UFOs (colours, hit points, how many
// start on the field).
#include <algorithm>
#include <array>
#include <vector>

#include "stage_generator/family_work.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

// The shield letters and the stage whose lesson explains each: 'A' yields to a small bomb, 'B' to
// a cross bomb, 'C' to a large one. The lesson stage shows its shield; later stages draw from
// the shields explained so far.
struct ShieldLesson {
    char16_t letter;
    int stage;
};
constexpr std::array<ShieldLesson, 3> kShields{{{u'A', 67}, {u'B', 122}, {u'C', 131}}};
constexpr int kShieldChance = 200;

char16_t ChooseShield(const StageContext& ctx, DesignRandom& rng) {
    for (const ShieldLesson& shield : kShields) {
        if (shield.stage == ctx.stage) return shield.letter;
    }
    int known = 0;
    for (const ShieldLesson& shield : kShields) known += ctx.stage > shield.stage ? 1 : 0;
    // A chain of ten for the large bomb's shield is only likely on fields of few colours.
    if (ctx.colorCount > 4) known = std::min(known, 2);
    if (known == 0 || !rng.Chance(kShieldChance)) return u'0';
    return kShields[static_cast<size_t>(rng.Range(0, known - 1))].letter;
}

// The boss and UFO lessons drop yellow balls and a yellow UFO.
constexpr int kLessonColour = 0;
constexpr int kBossLessonHp = 30;
// The first water or ice boss walls itself in with frogs or ice as it is fought: fewer hit points.
constexpr int kAttackingBossFirstHp = 20;
constexpr int kUfoLessonStage = 8;
// The stage whose fixed opening puts a yellow UFO above its eighth ball.
constexpr int kUfoOpeningStage = 23;

}  // namespace

Placement PlaceBoss(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    const FamilySet& families = ctx.families[static_cast<size_t>(step)];
    if (!families.HasBoss()) return Placement::None;
    // The water boss turns fruit beside it into frogs, the ice boss into ice; neither has a shield.
    const Family kind = families.Has(Family::WaterBoss) ? Family::WaterBoss
                        : families.Has(Family::IceBoss) ? Family::IceBoss
                                                        : Family::Boss;
    r.bossType = kind == Family::WaterBoss ? u'B' : kind == Family::IceBoss ? u'C' : u'0';
    r.bossSpecialType = kind == Family::Boss ? ChooseShield(ctx, rng) : u'0';
    if (ctx.stage == FirstStageOf(kind)) {
        r.bossCount = 1;
        r.bossHp = kind == Family::Boss ? kBossLessonHp : kAttackingBossFirstHp;
    } else {
        // A chain next to the boss takes one hit point and a bomb 3 to 20: about one and a half a
        // turn. A second boss comes on some hard stages, each a little weaker.
        const bool two = ctx.difficulty > 550 && !ctx.breather && rng.Chance(300);
        // Late stages give fewer turns; their bosses still grow with the difficulty.
        // A water or ice boss also walls itself in with frogs or ice: it has fewer hit points.
        const int attackShare = kind == Family::Boss ? 4 : 3;
        const int hp = (FamilyHits(ctx, step, r, 1200) + ctx.difficulty / 80) * attackShare / 4 / (two ? 2 : 1);
        r.bossCount = two ? 2 : 1;
        r.bossHp = std::clamp(hp, 8, 60);
        // Every boss of a stage brings its shield again: two shields are one too many.
        if (two) r.bossSpecialType = u'0';
    }
    return Placement::Placed;
}

Placement PlaceUfos(const StageContext& ctx, int step, StageInfo& r, DesignRandom& rng) {
    const bool opening = ctx.stage == kUfoOpeningStage && step == 0;
    if (!ctx.families[static_cast<size_t>(step)].Has(Family::Ufos) && !opening) return Placement::None;
    const int first = FirstStageOf(Family::Ufos);
    if (ctx.stage == kUfoLessonStage || opening) {
        r.ufoGoals[kLessonColour] = 3;
        r.ufoHp = ctx.stage == kUfoLessonStage ? 3 : 4;
        r.ufoStart = 1;
        r.blockSectorUFO = 111222222;
        return Placement::Placed;
    }
    // A UFO loses a hit point per fruit of its colour in a chain that holds it: a chain of its
    // colour through it every few turns.
    const std::vector<int> colours = PresentColours(r);
    const int hp = std::clamp(3 + ctx.difficulty / 400 - (ctx.breather ? 1 : 0), 3, 5);
    const int budget = FamilyHits(ctx, step, r, 1000);
    const int total = std::clamp(budget / 5, 2, 2 + ctx.difficulty / 500);
    const int kinds = std::min(static_cast<int>(colours.size()), ctx.stage < first + 40 ? 1 : 1 + ctx.difficulty / 400);
    int next = rng.Range(0, static_cast<int>(colours.size()) - 1);
    for (int i = 0; i < total; ++i) {
        const int colour = colours[static_cast<size_t>((next + i % kinds) % static_cast<int>(colours.size()))];
        ++r.ufoGoals[static_cast<size_t>(colour)];
    }
    r.ufoHp = hp;
    r.ufoStart = std::min(total, 1 + ctx.difficulty / 400);
    r.blockSectorUFO = SectorCode(ctx.difficulty, ctx.stage < first + 20, false, rng);
    return Placement::Placed;
}

}  // namespace berrova::stagegen
