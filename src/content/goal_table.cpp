/*
 * Binds each goal kind to its cleared flag and, for count goals, to the live counter, HUD slot and
 * stage record reader that the shared goal code needs. The table is built at compile time and
 * holds no counts itself: its functions return references into the GameMaster passed in, so a
 * change made through a line lands in the family's own field. GameMaster looks a line up by kind,
 * loads the count through recordCount, lowers it through count and sets the flag through cleared.
 * Lookup is by position, so the order of the lines is part of the contract.
 */
#include "content/goal_table.h"

#include <numeric>

#include "play/ball.h"
#include "play/game_master.h"
#include "stage_data/db_manager.h"

namespace berrova::goal_table {
namespace {

using Db = DBManager;

// The getter is a template argument rather than a function argument, so each instance is an
// ordinary function with the signature recordCount expects and needs no captured state.
template <int32_t (Db::*get)(int32_t, int32_t) const>
int Record(const Db& db, int stage, int missionStep) {
    return (db.*get)(stage, missionStep);
}

// A count the record gives per kind of piece: the goal is all of them.
template <Db::Ints<3> (Db::*get)(int32_t, int32_t) const>
int RecordSum(const Db& db, int stage, int missionStep) {
    // A record of {2, 3, 1} gives a goal of 6; the split by kind matters for placing the pieces,
    // not for the goal.
    const Db::Ints<3> counts = (db.*get)(stage, missionStep);
    return std::accumulate(counts.begin(), counts.end(), 0);
}

// A line without count must not be passed to the shared count operations, which call it unchecked.
// Without recordCount, LoadCountGoal starts from 0, so such a family has to set its count itself.
// The lambdas capture nothing, which lets them convert to the plain function pointers Line stores.
// A new goal kind needs its line at the position of its enum value.
constexpr std::array<Line, kKinds> kLines{{
    {.kind = GoalType::Star, .cleared = &GameMaster::isClearStarGoal},
    {.kind = GoalType::Special, .cleared = &GameMaster::isClearSpecialGoal},
    {.kind = GoalType::Score, .cleared = &GameMaster::isClearScoreGoal},
    {.kind = GoalType::Boss, .cleared = &GameMaster::isClearBossGoal},
    {.kind = GoalType::Rock,
     .cleared = &GameMaster::isClearRockGoal,
     .count = [](GameMaster& gm) -> int& { return gm.rocks.rockGoalCount; },
     .slot = GoalSlot::Rock,
     .recordCount = Record<&Db::GetRockGoalCount>,
     .showsClearMark = true},
    {.kind = GoalType::Jelly,
     .cleared = &GameMaster::isClearJellyGoal,
     .count = [](GameMaster& gm) -> int& { return gm.jelly.jellyGoalCount; },
     .slot = GoalSlot::Jelly,
     .recordCount = Record<&Db::GetJellyGoalCount>,
     .showsClearMark = true},
    {.kind = GoalType::Drop,
     .cleared = &GameMaster::isClearDropGoal,
     .count = [](GameMaster& gm) -> int& { return gm.drops.dropGoalCount; },
     .slot = GoalSlot::Drop,
     .showsClearMark = true},
    {.kind = GoalType::UFO,
     .cleared = &GameMaster::isClearUFOGoal,
     .count = [](GameMaster& gm) -> int& { return gm.ufos.leftUFO; },
     .slot = GoalSlot::UFO,
     .showsClearMark = true},
    {.kind = GoalType::Over,
     .cleared = &GameMaster::isClearOverGoal,
     .count = [](GameMaster& gm) -> int& { return gm.overLine.leftOver; },
     .slot = GoalSlot::Over,
     .showsClearMark = true},
    {.kind = GoalType::ClearAllStar, .cleared = &GameMaster::isClearAllStarGoal},
    {.kind = GoalType::Combo, .cleared = &GameMaster::isClearComboGoal},
    {.kind = GoalType::Frog,
     .cleared = &GameMaster::isClearFrogGoal,
     .count = [](GameMaster& gm) -> int& { return gm.frogs.leftFrogCount; },
     .slot = GoalSlot::Frog,
     .recordCount = RecordSum<&Db::GetFrogCount>,
     .isKeptOnField = [](const Ball& ball) { return ball.isCoverFrog; }},
    {.kind = GoalType::Ice,
     .cleared = &GameMaster::isClearIceGoal,
     .count = [](GameMaster& gm) -> int& { return gm.ice.leftIceCount; },
     .slot = GoalSlot::Ice,
     .recordCount = RecordSum<&Db::GetIceCount>,
     .isKeptOnField = [](const Ball& ball) { return ball.isIceBall; }},
    {.kind = GoalType::SpiderWeb,
     .cleared = &GameMaster::isClearWebGoal,
     .count = [](GameMaster& gm) -> int& { return gm.webs.leftWebCount; },
     .slot = GoalSlot::Web,
     .recordCount = Record<&Db::GetWebGoalCount>},
    {.kind = GoalType::Jail,
     .cleared = &GameMaster::isClearJailGoal,
     .count = [](GameMaster& gm) -> int& { return gm.jails.leftJailCount; },
     .slot = GoalSlot::Jail},
    {.kind = GoalType::Reaper,
     .cleared = &GameMaster::isClearReaperGoal,
     .count = [](GameMaster& gm) -> int& { return gm.reapers.leftReaperCount; },
     .slot = GoalSlot::Reaper,
     .recordCount = Record<&Db::GetReaperGoalCount>},
    {.kind = GoalType::TimeBomb,
     .cleared = &GameMaster::isClearTimeBombGoal,
     .count = [](GameMaster& gm) -> int& { return gm.timeBombs.leftTimeBombCount; },
     .slot = GoalSlot::TimeBomb},
    {.kind = GoalType::Bat,
     .cleared = &GameMaster::isClearBatGoal,
     .count = [](GameMaster& gm) -> int& { return gm.rocks.batGoalCount; },
     .slot = GoalSlot::Bat,
     .recordCount = Record<&Db::GetBatGoalCount>,
     .showsClearMark = true},
    {.kind = GoalType::Ghost,
     .cleared = &GameMaster::isClearGhostGoal,
     .count = [](GameMaster& gm) -> int& { return gm.rocks.ghostGoalCount; },
     .slot = GoalSlot::Ghost,
     .recordCount = Record<&Db::GetGhostGoalCount>,
     .showsClearMark = true},
}};

// Also catches a missing line: the array would be filled up with a default Line, whose kind is
// End, and End equals kKinds, which no index reaches.
constexpr bool InKindOrder() {
    for (int i = 0; i < kKinds; ++i) {
        if (static_cast<int>(kLines[static_cast<size_t>(i)].kind) != i) return false;
    }
    return true;
}
static_assert(InKindOrder(), "one line per goal kind, in GoalType order");

}  // namespace

const std::array<Line, kKinds>& Lines() { return kLines; }

// There is no range check: End would index one past the last line, so callers must pass a real
// goal kind.
const Line& Of(GoalType kind) { return kLines[static_cast<size_t>(kind)]; }

}  // namespace berrova::goal_table
