/*
 * Checks one finished stage record against the design rules and returns each broken rule as a line
 * of text. DesignProblems runs the strict table check, then its own tests of colours, balls, limit
 * and goals, and hands its reporting callback down to CheckFamilies, which passes it on to the
 * reaper and time bomb checks. The callback only appends, so a failed rule does not stop the ones
 * after it, and an empty result means no rule was broken.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <numeric>

#include <fmt/format.h>

#include "stage_data/stage_table_checks.h"
#include "stage_generator/stage_design.h"

namespace berrova::stagegen {
namespace {

// A sector code the layout reads as nine flags: nine digits, each 1 (allowed) or 2.
bool IsSectorCode(int32_t code) {
    const std::string text = std::to_string(code);
    // A negative code fails on its minus sign and 0 on its length; 111222222 passes and allows
    // only the first three sectors.
    return text.size() == 9 && text.find_first_not_of("12") == std::string::npos;
}

template <size_t N>
int Sum(const std::array<int32_t, N>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

// The reaper codes of a record's reapers: five colour digits ('1' a needed colour, '2' not) and a
// place digit, every reaper on a place of its own.
void CheckReapers(const StageInfo& r, const std::function<void(std::string)>& fail) {
    std::array<bool, 10> taken{};
    // Stops at the array's end even when the count is larger; the excess is reported after the
    // loop.
    for (int i = 0; i < r.reaperCount && i < static_cast<int>(r.reaperTypes.size()); ++i) {
        const std::string code = std::to_string(r.reaperTypes[static_cast<size_t>(i)]);
        // In 222212 the first five digits mark only colour 4 as needed, and the place is 2. The
        // length test and the skip below keep code[5] from being read on a shorter code.
        if (code.size() != 6 || code.substr(0, 5).find_first_not_of("12") != std::string::npos ||
            code.substr(0, 5).find('1') == std::string::npos) {
            fail(fmt::format("reaper code {}", code));
            continue;
        }
        for (size_t c = 0; c < 5; ++c) {
            if (code[c] == '1' && r.starPers[c] == 0) fail(fmt::format("a reaper needs colour {}, which the stage does not have", c));
        }
        bool& place = taken[static_cast<size_t>(code[5] - '0')];
        if (place) fail(fmt::format("two reapers on place {}", code[5]));
        place = true;
        const int32_t locks = r.reaperLockCounts[static_cast<size_t>(i)];
        if (locks < 3 || locks > 7) fail(fmt::format("a reaper lock count of {}", locks));
    }
    if (r.reaperCount > static_cast<int>(r.reaperTypes.size())) fail(fmt::format("{} reapers", r.reaperCount));
    if (r.reaperGoal != r.reaperCount) fail("a reaper goal that is not every reaper placed");
}

void CheckTimeBombs(const StageInfo& r, const std::function<void(std::string)>& fail) {
    for (size_t kind = 0; kind < 3; ++kind) {
        int bombs = 0;
        for (size_t c = 0; c < 5; ++c) {
            // The counts are one flat array of three timers by five colours: colour 2 of the
            // second timer is at 5 * 1 + 2 = 7.
            const int32_t n = r.timeBombCounts[5 * kind + c];
            bombs += n;
            if (n > 0 && r.starPers[c] == 0) fail(fmt::format("a time bomb of colour {}, which the stage does not have", c));
        }
        // A timer of a few turns leaves no time to bring the bomb's colour together.
        if (bombs > 0 && r.timeBombHps[kind] < 8) fail(fmt::format("a time bomb timer of {}", r.timeBombHps[kind]));
    }
    if (r.timeBombGoal != Sum(r.timeBombCounts)) fail("a time bomb goal that is not every time bomb");
    // Without a goal the start count is not looked at; with one, at least one bomb and no more
    // than the goal must start on the field.
    if (r.timeBombGoal > 0 && (r.timeBombStart < 1 || r.timeBombStart > r.timeBombGoal)) {
        fail(fmt::format("{} time bombs at the start", r.timeBombStart));
    }
}

// Families the record places, with the first stage each may appear on.
void CheckFamilies(const StageInfo& r, const std::function<void(std::string)>& fail) {
    // One record can match several rows: a boss of type B has to satisfy both the boss row and the
    // later water boss row. Ice beside snow balls is left to the snow row.
    const struct {
        Family family;
        bool placed;
        const char* name;
    } families[] = {
        {Family::Rocks, Sum(r.rockCounts) > 0, "boxes"},
        {Family::Bats, Sum(r.batCounts) > 0, "bat boxes"},
        {Family::Ghosts, Sum(r.ghostCounts) > 0, "ghost boxes"},
        {Family::Jelly, Sum(r.jellyCounts) > 0, "jelly"},
        {Family::Ufos, Sum(r.ufoGoals) > 0, "UFOs"},
        {Family::Boss, r.bossCount > 0, "a boss"},
        {Family::Webs, Sum(r.webCounts) > 0, "spider webs"},
        {Family::Jails, Sum(r.jailCounts) > 0, "jailed fruit"},
        {Family::Reapers, r.reaperCount > 0, "reapers"},
        {Family::Ice, Sum(r.iceCounts) > 0 && r.snowBallCount == 0, "ice"},
        {Family::TimeBombs, Sum(r.timeBombCounts) > 0, "time bombs"},
        {Family::Snow, r.snowBallCount > 0, "snow balls"},
        {Family::Frogs, Sum(r.frogCounts) > 0, "frogs"},
        {Family::WaterBoss, r.bossCount > 0 && r.bossType == u'B', "a water boss"},
        {Family::IceBoss, r.bossCount > 0 && r.bossType == u'C', "an ice boss"},
    };
    for (const auto& f : families) {
        if (f.placed && r.stageNum < FirstStageOf(f.family)) {
            fail(fmt::format("{} before stage {}", f.name, FirstStageOf(f.family)));
        }
    }
    for (int c = 0; c < 5; ++c) {
        const bool present = r.starPers[static_cast<size_t>(c)] > 0;
        // Jelly has two runs of five colours, so colour c is counted at c and at c + 5.
        const bool used = r.jellyCounts[static_cast<size_t>(c)] > 0 || r.jellyCounts[static_cast<size_t>(c) + 5] > 0 ||
                          r.ufoGoals[static_cast<size_t>(c)] > 0 || r.jailCounts[static_cast<size_t>(c)] > 0;
        if (used && !present) fail(fmt::format("jelly, a UFO or a jail of colour {}, which the stage does not have", c));
    }
    if ((r.bossCount > 0) != (r.bossHp > 0)) fail("a boss count without hit points, or hit points without a boss");
    if (r.bossType != u'0' && r.bossType != u'B' && r.bossType != u'C') fail("an unknown boss letter");
    if (r.bossType != u'0' && r.bossSpecialType != u'0') fail("a shield on a water or ice boss");
    // These stages match the boss lessons 67, 122 and 131 in the lesson table that ChooseFamilies
    // reads; a lesson moved there has to move here as well.
    static constexpr std::array<std::pair<char16_t, int>, 3> kShieldLessons{{{u'A', 67}, {u'B', 122}, {u'C', 131}}};
    bool knownLetter = r.bossSpecialType == u'0';
    for (const auto& [letter, lesson] : kShieldLessons) {
        if (r.bossSpecialType != letter) continue;
        knownLetter = true;
        if (r.stageNum < lesson) fail(fmt::format("shield {} before stage {}", char(letter), lesson));
    }
    if (!knownLetter) fail("an unknown shield letter");
    if ((Sum(r.ufoGoals) > 0) != (r.ufoHp > 0)) fail("UFOs without hit points, or hit points without UFOs");
    if (r.ufoStart > Sum(r.ufoGoals)) fail("more UFOs at the start than in all");
    if (Sum(r.jailCounts) > 0 && (r.jailHp < 3 || r.jailHp > 7)) fail(fmt::format("a jail lock count of {}", r.jailHp));
    CheckReapers(r, fail);
    CheckTimeBombs(r, fail);
    // The codes are tested whether or not their family is placed, so an unused sector field must
    // hold a valid code too.
    for (int32_t code : {r.blockSectorBox, r.blockSectorBat, r.blockSectorGhost, r.blockSectorJelly, r.blockSectorUFO,
                         r.blockSectorWater1, r.blockSectorWater2, r.blockSectorWater3, r.blockSectorWeb,
                         r.blockSectorJail, r.blockSectorSnow, r.blockSectorIce1, r.blockSectorIce2, r.blockSectorIce3,
                         r.blockSectorTimeBomb1, r.blockSectorTimeBomb2, r.blockSectorTimeBomb3}) {
        if (!IsSectorCode(code)) fail(fmt::format("sector code {}", code));
    }
    if (r.rockGoal != Sum(r.rockCounts) || r.batGoal != Sum(r.batCounts) || r.ghostGoal != Sum(r.ghostCounts) ||
        r.jellyGoal != Sum(r.jellyCounts) || r.webGoal != Sum(r.webCounts) || r.frogGoal != Sum(r.frogCounts) ||
        r.iceGoal != Sum(r.iceCounts)) {
        fail("a box, jelly, web, frog or ice goal that is not every piece placed");
    }
    // Snow balls count for nothing themselves: only the ice goal makes breaking them worth it.
    if (r.snowBallCount > 0 && r.iceGoal == 0) fail("snow balls without an ice goal");
    // FitGoalPanel drops only colour and bomb goals, so a record with many obstacle goals can
    // still exceed five here.
    if (GoalSlotCount(r) > 5) fail(fmt::format("{} goal slots", GoalSlotCount(r)));
}

}  // namespace

std::vector<std::string> DesignProblems(const StageInfo& r) {
    std::vector<std::string> problems;
    auto fail = [&](std::string text) { problems.push_back(fmt::format("stage {}: {}", r.stageNum, text)); };

    if (auto failure = FirstFailedCheck(r, StageCheckRules::Strict); !failure.check.empty()) {
        fail(fmt::format("{} ({})", failure.check, failure.detail));
    }
    // A colour is present when its weight is above zero. The count also sets the balls a turn is
    // worth: 6, 5 or 4 for three, four or five colours.
    const int colors = static_cast<int>(std::count_if(r.starPers.begin(), r.starPers.end(), [](int32_t w) { return w > 0; }));
    if (colors < 3 || colors > 5) fail(fmt::format("{} colours", colors));
    if (r.ballCount < 35 || r.ballCount > 59) fail(fmt::format("{} balls", r.ballCount));
    if (r.limit <= 0) fail("no limit");
    if (r.goalTypes.Empty()) fail("no goal");
    const bool timed = r.limitType == DataMaster::LimitType::Time;
    // Combos are counted on timed stages only.
    if (r.goalTypes.Contains(DataMaster::GoalType::Combo) && !timed) fail("combo goal on a turn stage");
    // No more balls of the goal colours than the limit could burst.
    const int starTotal = std::accumulate(r.starGoals.begin(), r.starGoals.end(), 0);
    const int capacity = TurnsWorth(r) * BallsPerTurn(colors);
    // Star goals may use up to 80 percent of the capacity, compared in whole numbers without a
    // division. Twenty turns with four colours are worth 20 * 5 = 100 balls, so a total of 80
    // passes and 81 fails.
    if (starTotal * 10 > capacity * 8) fail(fmt::format("star goal {} for a limit worth {}", starTotal, capacity));
    // The over count must lie between matchSuccessCount and the balls on the field, both included;
    // it is ignored without an over goal.
    if (r.overGoal > 0 && (r.overCount < DataMaster::matchSuccessCount || r.overCount > r.ballCount)) {
        fail("over line out of reach");
    }
    CheckFamilies(r, fail);
    return problems;
}

}  // namespace berrova::stagegen
