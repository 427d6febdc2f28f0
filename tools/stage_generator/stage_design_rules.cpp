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
    return text.size() == 9 && text.find_first_not_of("12") == std::string::npos;
}

template <size_t N>
int Sum(const std::array<int32_t, N>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

// Families the record places, with the first stage each may appear on.
void CheckFamilies(const StageInfo& r, const std::function<void(std::string)>& fail) {
    const struct {
        Family family;
        bool placed;
        const char* name;
    } families[] = {
        {Family::Rocks, Sum(r.rockCounts) > 0, "boxes"},   {Family::Bats, Sum(r.batCounts) > 0, "bat boxes"},
        {Family::Ghosts, Sum(r.ghostCounts) > 0, "ghost boxes"}, {Family::Jelly, Sum(r.jellyCounts) > 0, "jelly"},
        {Family::Ufos, Sum(r.ufoGoals) > 0, "UFOs"},      {Family::Boss, r.bossCount > 0, "a boss"},
    };
    for (const auto& f : families) {
        if (f.placed && r.stageNum < FirstStageOf(f.family)) {
            fail(fmt::format("{} before stage {}", f.name, FirstStageOf(f.family)));
        }
    }
    for (int c = 0; c < 5; ++c) {
        const bool present = r.starPers[static_cast<size_t>(c)] > 0;
        const bool used = r.jellyCounts[static_cast<size_t>(c)] > 0 || r.jellyCounts[static_cast<size_t>(c) + 5] > 0 ||
                          r.ufoGoals[static_cast<size_t>(c)] > 0;
        if (used && !present) fail(fmt::format("jelly or a UFO of colour {}, which the stage does not have", c));
    }
    if ((r.bossCount > 0) != (r.bossHp > 0)) fail("a boss count without hit points, or hit points without a boss");
    if (r.bossType != u'0') fail("a water or ice boss");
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
    for (int32_t code : {r.blockSectorBox, r.blockSectorBat, r.blockSectorGhost, r.blockSectorJelly, r.blockSectorUFO}) {
        if (!IsSectorCode(code)) fail(fmt::format("sector code {}", code));
    }
    if (r.rockGoal != Sum(r.rockCounts) || r.batGoal != Sum(r.batCounts) || r.ghostGoal != Sum(r.ghostCounts) ||
        r.jellyGoal != Sum(r.jellyCounts)) {
        fail("a box or jelly goal that is not every piece placed");
    }
    if (GoalSlotCount(r) > 5) fail(fmt::format("{} goal slots", GoalSlotCount(r)));
}

}  // namespace

std::vector<std::string> DesignProblems(const StageInfo& r) {
    std::vector<std::string> problems;
    auto fail = [&](std::string text) { problems.push_back(fmt::format("stage {}: {}", r.stageNum, text)); };

    if (auto failure = FirstFailedCheck(r, StageCheckRules::Strict); !failure.check.empty()) {
        fail(fmt::format("{} ({})", failure.check, failure.detail));
    }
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
    if (starTotal * 10 > capacity * 8) fail(fmt::format("star goal {} for a limit worth {}", starTotal, capacity));
    if (r.overGoal > 0 && (r.overCount < DataMaster::matchSuccessCount || r.overCount > r.ballCount)) {
        fail("over line out of reach");
    }
    CheckFamilies(r, fail);
    return problems;
}

}  // namespace berrova::stagegen
