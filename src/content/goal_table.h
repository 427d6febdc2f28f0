#pragma once
// The goal model as one table, one line per goal kind in GoalType order: the kind's cleared flag
// on the play controller and, for the kinds that are a single remaining count under the shared
// decrement rule, the HUD slot that shows the count, the count itself, where its start value comes
// from and whether meeting it shows the clear mark. The named goal operations of GameMaster
// (ResetRockTargetCount, ChangeRockGoalCount, CheckCompleteRockGoal, ...) forward into it; the
// goals with rules of their own keep their bodies and use only the lines' flags.
#include <array>

#include "definitions/data_master.h"
#include "hud/hud_elements.h"

namespace berrova {

class Ball;
class DBManager;
class GameMaster;

namespace goal_table {

using GoalType = DataMaster::GoalType;

inline constexpr int kKinds = static_cast<int>(GoalType::End);

struct Line {
    GoalType kind = GoalType::End;
    // True once the goal is met, or when the step does not have it.
    bool GameMaster::*cleared = nullptr;

    // A count goal: the remaining count; null for the goals with rules of their own.
    int& (*count)(GameMaster&) = nullptr;
    // The slot that shows the count.
    GoalSlot slot = GoalSlot::Count;
    // The start value from the stage record of (stage, mission step); null where the family
    // loads the goal itself (queues, gauges, extra counts).
    int (*recordCount)(const DBManager&, int stage, int missionStep) = nullptr;
    // From mission step 1 on the field is kept: live balls that hold for this count too.
    bool (*isKeptOnField)(const Ball&) = nullptr;
    // Meeting the goal marks the score slot cleared (SetClearScoreGoalUI).
    bool showsClearMark = false;

    bool IsCount() const { return count != nullptr; }
};

const std::array<Line, kKinds>& Lines();
// The line of a real goal kind (End and beyond are not goals).
const Line& Of(GoalType kind);

}  // namespace goal_table
}  // namespace berrova
