// GameMaster: the boss: its goal, its hits by a chain next to it and by blasts, and the boss
// itself (still to come).
#include <array>

#include "content/boss.h"
#include "play/hud_flights.h"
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

void GameMaster::HitBossNextToChain() {
    if (!IsLive(boss.bossBall) || boss.bossHp <= 0 || !boss.isTargetBoss) return;
    boss.isTargetBoss = false;
    boss.bossBall->HideGlowEffect(false);
    if (boss.bossBall->hp < 1) HitBoss(1);
}

void GameMaster::HitBossByBlast(Ball& source, bool isGoToLeft) {
    if (boss.bossBall == nullptr || boss.bossHp <= 0 || !IsLive(boss.bossBall)) return;
    UIManager& ui = Hud();
    const BombType size = source.bombType;
    const BombType iconSize = source.isItemBomb ? BombType::End : size;
    if (boss.bossBall->hp <= 0) {
        ShowReleaseEffect_2(ui, &source, boss.bossBall, isGoToLeft, false, iconSize, kAnySpritePick, false);
        PlayHitBossBomb(size);
    } else if (size == boss.bossBall->bombType) {
        // A blast of the shield's own size breaks a layer of it.
        static constexpr std::array<int, 4> kShieldScore{DataMaster::shildAScore, DataMaster::shildBScore,
                                                         DataMaster::shildCScore, DataMaster::shildCScore};
        ui.DrawScoreUpExpect(kShieldScore[static_cast<size_t>(ToInt(size))], boss.bossBall->WorldPosition(),
                             kBlastScorePicture);
        ShowReleaseEffect_2(ui, &source, boss.bossBall, isGoToLeft, false, size, kAnySpritePick, false);
        PlayHitBossBomb(size);
    }
}

}  // namespace berrova
