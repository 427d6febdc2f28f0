// Which obstacle families of boxes, covers, the boss and UFOs a stage carries, and where on the
// field they may be placed.
#include <algorithm>
#include <array>

#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

struct FamilyRule {
    Family family;
    int firstStage;  // where it first appears: the stage of its lesson, or a quiet stage after it
    int chance;      // permille a step carries it once it is established
};
// Boxes open on the chest lesson (stage 5), the UFO on its lesson (8) and the boss on its own
// (12). Jelly, bat and ghost boxes have no lesson: each comes on a quiet stage of its own once the
// taught families have settled in, jelly first (it is worn by chains like the fruit), then the
// bat box (a box of another goal) and, later, the ghost box. Webs, jails, the reaper, spreading
// ice, time bombs, snow balls and frogs open on their lessons; the water boss (it makes frogs)
// and the ice boss (it makes ice) on quiet stages after the family they spread.
constexpr std::array<FamilyRule, kFamilyCount> kRules{{
    {Family::Rocks, 5, 300},
    {Family::Bats, 18, 120},
    {Family::Ghosts, 33, 120},
    {Family::Jelly, 14, 220},
    {Family::Ufos, 8, 170},
    {Family::Boss, 12, 110},
    {Family::Webs, 26, 110},
    {Family::Jails, 31, 90},
    {Family::Reapers, 42, 80},
    {Family::Ice, 56, 90},
    {Family::TimeBombs, 70, 80},
    {Family::Snow, 81, 60},
    {Family::Frogs, 113, 90},
    {Family::WaterBoss, 118, 50},
    {Family::IceBoss, 76, 50},
}};
// For this many stages after its first, a family comes more often, to be practised.
constexpr int kPracticeStages = 15;
constexpr int kPracticeBonus = 250;

// The stages of the lesson table that teach something else: kept free of these families so each
// lesson has the field to itself.
constexpr std::array<int, 19> kOtherLessons{1, 9, 11, 13, 16, 17, 19, 21, 22, 23, 25, 29, 37, 38, 49, 54, 68, 139, 140};
// Stages whose lesson is about one of these families; the lesson's own family alone. The small
// panels a stage after a lesson shows go on with the same family.
struct LessonStage {
    int stage;
    Family family;
};
constexpr std::array<LessonStage, 17> kOwnLessons{{
    {5, Family::Rocks},
    {8, Family::Ufos},
    {12, Family::Boss},
    {26, Family::Webs},
    {27, Family::Webs},
    {31, Family::Jails},
    {32, Family::Jails},  // the jail that bombs open
    {42, Family::Reapers},
    {56, Family::Ice},
    {57, Family::Ice},
    {67, Family::Boss},   // the shield that yields to a small bomb
    {70, Family::TimeBombs},
    {81, Family::Snow},
    {113, Family::Frogs},
    {114, Family::Frogs},
    {122, Family::Boss},  // ... to a cross bomb
    {131, Family::Boss},  // ... to a large bomb
}};

const FamilyRule& RuleOf(Family family) { return kRules[static_cast<size_t>(family)]; }

int MostFamilies(const StageContext& ctx) {
    return ctx.breather || ctx.difficulty < 300 ? 1 : 2;
}

FamilySet RollFamilies(const StageContext& ctx, bool bossTaken, DesignRandom& rng) {
    FamilySet set;
    // The families in a random order, so a full step does not always drop the same ones.
    std::array<Family, kFamilyCount> order{};
    for (size_t i = 0; i < order.size(); ++i) order[i] = kRules[i].family;
    for (int i = kFamilyCount - 1; i > 0; --i) {
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(rng.Range(0, i))]);
    }
    for (Family family : order) {
        const FamilyRule& rule = RuleOf(family);
        if (ctx.stage < rule.firstStage || (IsBossFamily(family) && bossTaken)) continue;
        int chance = rule.chance + (ctx.stage < rule.firstStage + kPracticeStages ? kPracticeBonus : 0);
        if (ctx.breather) chance /= 2;
        if (set.Count() < MostFamilies(ctx) && rng.Chance(chance)) {
            set.Add(family);
            bossTaken = bossTaken || IsBossFamily(family);
        }
    }
    return set;
}

}  // namespace

int FirstStageOf(Family family) { return RuleOf(family).firstStage; }

bool IsOtherLessonStage(int stage) {
    return std::find(kOtherLessons.begin(), kOtherLessons.end(), stage) != kOtherLessons.end();
}

bool IsTeachingStage(int stage) {
    if (IsOtherLessonStage(stage)) return true;
    const auto teaches = [stage](const auto& item) { return item.stage == stage; };
    if (std::any_of(kOwnLessons.begin(), kOwnLessons.end(), teaches)) return true;
    return std::any_of(kRules.begin(), kRules.end(), [stage](const FamilyRule& rule) { return rule.firstStage == stage; });
}

void ChooseFamilies(StageContext& ctx, DesignRandom& rng) {
    ctx.families.assign(ctx.plans.size(), FamilySet{});
    for (const LessonStage& lesson : kOwnLessons) {
        if (lesson.stage != ctx.stage) continue;
        ctx.families[0].Add(lesson.family);
        ctx.plans[0] = GoalPlan::Obstacles;
        return;
    }
    if (IsOtherLessonStage(ctx.stage)) return;
    // A family's first stage shows it alone, with nothing else to do.
    for (const FamilyRule& rule : kRules) {
        if (rule.firstStage != ctx.stage) continue;
        ctx.families[0].Add(rule.family);
        ctx.plans[0] = GoalPlan::Obstacles;
        return;
    }
    bool bossTaken = false;
    for (size_t step = 0; step < ctx.plans.size(); ++step) {
        // A field that is not refilled is for clearing colours only.
        if (ctx.plans[step] == GoalPlan::ClearAll) continue;
        FamilySet set = RollFamilies(ctx, bossTaken, rng);
        bossTaken = bossTaken || set.HasBoss();
        // Now and then the obstacles are the whole task.
        if (set.Count() > 0 && rng.Chance(400)) ctx.plans[step] = GoalPlan::Obstacles;
        ctx.families[step] = set;
    }
}

int32_t SectorCode(int difficulty, bool gentle, bool reachesBottom, DesignRandom& rng) {
    // Digit k is sector k: 0-2 the top band (left, centre, right), 3-5 the middle, 6-8 the bottom.
    // The layout fills the allowed balls in the order they were dealt, bottom rows first, so a
    // piece worn by chains through it (jelly, a UFO) keeps out of the bottom band: a ball there
    // has few neighbours and is buried by every refill.
    static constexpr std::array<int32_t, 2> kGentle{111222222, 111111222};
    static constexpr std::array<int32_t, 5> kHigh{111222222, 111111222, 222111222, 121121222, 212212222};
    static constexpr std::array<int32_t, 9> kAll{111222222, 111111222, 111111111, 222111222, 222111111,
                                                 121121121, 212212212, 222222111, 112112112};
    if (gentle) return kGentle[static_cast<size_t>(rng.Range(0, static_cast<int>(kGentle.size()) - 1))];
    // Harder stages reach the lower bands and the columns, where chains come less often.
    if (!reachesBottom) {
        const int last = std::min(static_cast<int>(kHigh.size()) - 1, 1 + difficulty / 200);
        return kHigh[static_cast<size_t>(rng.Range(0, last))];
    }
    const int last = std::min(static_cast<int>(kAll.size()) - 1, 2 + difficulty / 120);
    return kAll[static_cast<size_t>(rng.Range(0, last))];
}

int GoalSlotCount(const StageInfo& r) {
    int slots = 0;
    const bool allColours = std::all_of(r.clearStarGoals.begin(), r.clearStarGoals.end(), [](int32_t c) { return c > 0; });
    if (allColours) {
        ++slots;
    } else {
        for (size_t c = 0; c < r.starGoals.size(); ++c) slots += (r.starGoals[c] > 0 || r.clearStarGoals[c] > 0) ? 1 : 0;
    }
    for (int32_t bombs : r.specialGoals) slots += bombs > 0 ? 1 : 0;
    for (int32_t goal : {r.bossCount * (r.bossHp != 0 ? 1 : 0), r.rockGoal, r.batGoal, r.ghostGoal, r.jellyGoal,
                         r.dropGoal, r.ufoHp != 0 ? 1 : 0, r.overGoal, r.frogGoal, r.iceGoal, r.webGoal,
                         r.reaperGoal, r.timeBombGoal}) {
        slots += goal > 0 ? 1 : 0;
    }
    slots += std::any_of(r.jailCounts.begin(), r.jailCounts.end(), [](int32_t c) { return c != 0; }) ? 1 : 0;
    return slots;
}

void FitGoalPanel(StageInfo& r) {
    constexpr int kMostSlots = 5;
    // Colour goals give way first, down to one colour, then the second bomb size.
    for (size_t c = 0; c < r.starGoals.size() && GoalSlotCount(r) > kMostSlots; ++c) {
        const auto goalColours = std::count_if(r.starGoals.begin(), r.starGoals.end(), [](int32_t g) { return g > 0; });
        if (r.starGoals[c] > 0 && goalColours > 1) r.starGoals[c] = 0;
    }
    for (size_t b = r.specialGoals.size(); b-- > 1 && GoalSlotCount(r) > kMostSlots;) r.specialGoals[b] = 0;
}

}  // namespace berrova::stagegen
