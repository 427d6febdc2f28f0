// GameMaster: goals and missions. The cleared flags and the few counts play
// reads are loaded here; the goal panel, the decrement rule and the tests in
// their fixed order are marked where they are still to come.
#include "play/game_master.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {

void GameMaster::ResetGoalFlags() {
    const auto lacks = [this](GoalType g) { return !goalTypes.Contains(g); };
    isClearStarGoal = lacks(GoalType::Star);
    isClearSpecialGoal = lacks(GoalType::Special);
    isClearScoreGoal = lacks(GoalType::Score);
    isClearBossGoal = lacks(GoalType::Boss);
    isClearRockGoal = lacks(GoalType::Rock);
    isClearBatGoal = lacks(GoalType::Bat);
    isClearGhostGoal = lacks(GoalType::Ghost);
    isClearJellyGoal = lacks(GoalType::Jelly);
    isClearDropGoal = lacks(GoalType::Drop);
    isClearUFOGoal = lacks(GoalType::UFO);
    isClearOverGoal = lacks(GoalType::Over);
    isClearComboGoal = lacks(GoalType::Combo);
    isClearAllStarGoal = lacks(GoalType::ClearAllStar);
    isClearFrogGoal = lacks(GoalType::Frog);
    isClearIceGoal = lacks(GoalType::Ice);
    isClearWebGoal = lacks(GoalType::SpiderWeb);
    isClearJailGoal = lacks(GoalType::Jail);
    isClearReaperGoal = lacks(GoalType::Reaper);
    isClearTimeBombGoal = lacks(GoalType::TimeBomb);
    // Stage 1 is the all-clear lesson: only its star goal counts.
    if (StageNum() == 1) {
        const bool star = isClearStarGoal;
        isClearSpecialGoal = isClearScoreGoal = isClearBossGoal = isClearRockGoal = true;
        isClearBatGoal = isClearGhostGoal = isClearJellyGoal = isClearDropGoal = true;
        isClearUFOGoal = isClearOverGoal = isClearComboGoal = isClearAllStarGoal = true;
        isClearFrogGoal = isClearIceGoal = isClearWebGoal = isClearJailGoal = true;
        isClearReaperGoal = isClearTimeBombGoal = true;
        isClearStarGoal = star;
    }
}

// Filled in when goals land.
void GameMaster::ResetTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetBombTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetBossCount() {}
// Filled in when goals land.
void GameMaster::ResetUFOCount() {}

void GameMaster::ResetOverCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    leftOver = db != nullptr ? db->GetOverGoal(stage, missionStep) : 0;
    const int line = db != nullptr ? db->GetOverCount(stage, missionStep) : 0;
    overCountLine = line == 0 ? 99 : line;
    // The goal slot and the gauge: filled in when goals land.
}

// Filled in when goals land.
void GameMaster::ResetRockTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetBatTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetGhostTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetJellyTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetFrogTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetIceTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetWebTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetJailTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetReaperTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetTimeBombTargetCount() {}
// Filled in when goals land.
void GameMaster::ResetDropTargetCount() {}

void GameMaster::RefreshMaxScoreUI() { scoreMax = 3000; }

void GameMaster::RefreshTargetScoreUI() {
    const DBManager* db = DBManager::getInstance();
    scoreGoal = db != nullptr ? db->GetGoalScore(StageNum(), missionStep) : 0;
}

void GameMaster::ResetTargetCombo() {
    const DBManager* db = DBManager::getInstance();
    comboGoalCountMax = db != nullptr ? db->GetComboGoalCount(StageNum(), missionStep) : 0;
}

// Filled in when goals land.
void GameMaster::ChangeGoalCount(BallType /*type*/, int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeBombGoalCount(BombType /*type*/, int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeRockGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeBatGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeGhostGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeJellyGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeFrogGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeWebGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeIceGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeJailGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeUFOGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeTimeBombGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeReaperGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeOverGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::ChangeDropGoalCount(int /*value*/) {}
// Filled in when goals land.
void GameMaster::CheckCompleteAll() {}
// Filled in when goals land.
void GameMaster::CheckCompleteAllGoal() {}

void GameMaster::ResetMissionStepUI() {
    const DBManager* db = DBManager::getInstance();
    missionStep = 0;
    missionStepMax = db != nullptr ? db->GetStepCount(StageNum()) : 0;
    Hud().SetMissionStepUI(missionStep, missionStepMax);
}

// Filled in when goals land.
void GameMaster::NextMission() {}
// Filled in when goals land.
bool GameMaster::IsEndAllClearMission() const { return false; }
// Filled in when ranked modes land.
void GameMaster::ResetRankScoreCountUI() {}

}  // namespace berrova
