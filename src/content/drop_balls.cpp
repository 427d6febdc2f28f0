// GameMaster: drop balls: their goal, and the balls themselves (still to come).
#include <string>

#include "content/drop_balls.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {

void GameMaster::ResetDropTargetCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    drops.dropGoalCount = db != nullptr ? db->GetDropGoalCount(stage, missionStep) : 0;
    drops.dropGoalCountAll = drops.dropGoalCount;
    drops.dropGoalCountMax = drops.dropGoalCount;
    drops.dropEntry = db != nullptr ? db->GetDropType(stage, missionStep) : std::string{};
    Hud().InitDropCountSlots(drops.dropGoalCount);
    Hud().ChangeDropGoalCount(drops.dropGoalCount, false);
}

void GameMaster::CreateStartDropBalls(int dropStart) {
    if (drops.dropGoalCount >= 1) {
        const int count = dropStart != 0 ? dropStart : drops.dropGoalCount;
        for (int i = 0; i < count; ++i) CreateDropBall(false, false);
    }
    const int big = obstacles::drop_balls::RankedStartBalls(rankGameType);
    for (int i = 0; i < big; ++i) CreateDropBall(true, true);
}

void GameMaster::ChangeDropGoalCount(int value) { ChangeCountGoal(GoalType::Drop, value); }

void GameMaster::CheckCompleteDropGoal() { CheckCountGoal(GoalType::Drop); }

// Filled in when drop balls land.
void GameMaster::CheckAllAttackSeed() {}

// Filled in when drop balls land.
void GameMaster::CancelAttackSeed() {}

// Filled in when drop balls land.
void GameMaster::CreateDropBall(bool /*isBigSize*/, bool /*isRank*/) {}

// Filled in when drop balls land.
void GameMaster::ClearAllSeedBall() { drops.seedBallList.clear(); }

// Filled in when drop balls land.
void GameMaster::OnColEnterDropBall(Ball* /*ball*/) {}

// Filled in when drop balls land.
void GameMaster::OnColExitDropBall(Ball* /*ball*/) {}

}  // namespace berrova
