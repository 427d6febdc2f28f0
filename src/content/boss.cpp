// GameMaster: the boss: its goal, and the boss itself (still to come).
#include "content/boss.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "stage_data/db_manager.h"

namespace berrova {

void GameMaster::ResetBossCount() {
    const DBManager* db = DBManager::getInstance();
    const int stage = StageNum();
    boss.bossHp = db != nullptr ? db->GetBossHp(stage, missionStep) : 0;
    boss.leftBoss = db != nullptr ? db->GetBossCount(stage, missionStep) : 0;
    const char16_t letter = db != nullptr ? db->GetBossType(stage, missionStep) : u'0';
    const BossType kind = obstacles::boss::KindOfLetter(letter);
    UIManager& ui = Hud();
    ui.InitBossHpSlots(boss.leftBoss, kind);
    ui.SetBosssGoalUI(boss.leftBoss, boss.bossHp);
}

// Filled in when bosses land.
void GameMaster::CheckAllAttackBoss() {}

// Filled in when bosses land.
void GameMaster::HitBoss(int /*damage*/) {}

// Filled in when bosses land.
void GameMaster::PlayHitBossBomb(BombType /*size*/) {}

// Filled in when bosses land.
void GameMaster::CreateBossBall() {}

void GameMaster::ClearBossBall() { boss.bossBall = nullptr; }

}  // namespace berrova
