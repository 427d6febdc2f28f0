// GameMaster: the over line: the goal of chains of at least a given length.
#include <algorithm>

#include "content/over_line.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {

// Without a database the goal is 0 and the record's count is 0, which LineOfRecord turns into 99.
// Goal and line are set before the HUD calls that read them.
void GameMaster::ResetOverCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    overLine.leftOver = db != nullptr ? db->GetOverGoal(stage, missionStep) : 0;
    overLine.overCountLine = obstacles::over_line::LineOfRecord(db != nullptr ? db->GetOverCount(stage, missionStep) : 0);
    UIManager& ui = Hud();
    ui.InitOverCountSlots(overLine.leftOver, overLine.overCountLine);
    ui.ChangeOverGoalCount(overLine.leftOver, false);
    ui.SetActiveOverLinkGauge(goalTypes.Contains(GoalType::Over));
    ui.SetOverLinkGauge(0, overLine.overCountLine);
}

void GameMaster::ChangeOverGoalCount(int value) { ChangeCountGoal(GoalType::Over, value); }

void GameMaster::CheckCompleteOverGoal() { CheckCountGoal(GoalType::Over); }

// A chain adds one to the goal however far it passes the line: with a line of 7, chains of 7 and
// 14 both add 1. Once the goal is cleared, chains add nothing.
void GameMaster::CountChainOverLine() {
    if (matchDamageCount < overLine.overCountLine || isClearOverGoal) return;
    ChangeOverGoalCount(1);
    Sound([](AudioManager& a) { a.PlayLevelUpSE(); });
    const auto firstColour = std::find_if(checkList.begin(), checkList.end(),
                                          [](const Ball* b) { return b != nullptr && b->IsColorBall(); });
    // The effect starts from the first colour ball in the chain; a chain without one still counts
    // and sounds, but shows no effect.
    if (firstColour != checkList.end()) Hud().ShowReleaseEffect(BallType::Over, (*firstColour)->WorldPosition(), true);
}

}  // namespace berrova
