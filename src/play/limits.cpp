// GameMaster: turn and time limits and the end of a stage, hints and the
// stuck-field check, and in-game items. What is here loads and counts the limit
// and keeps the hint timer and item switch consistent; the rest is marked where
// it is still to come.
#include <algorithm>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "profile/player_info_manager.h"
#include "stage_data/db_manager.h"

namespace berrova {

// ---------------------------------------------------------------------------
// Limits
// ---------------------------------------------------------------------------

void GameMaster::ResetGameLimiter() {
    if (limitType == LimitType::Turn) ResetTurn();
    if (limitType == LimitType::Time) ResetTimer();
}

void GameMaster::ResetTurn() {
    const DBManager* db = DBManager::getInstance();
    leftTurn = db != nullptr ? db->GetLimitValue(StageNum(), missionStep) : 0;
    Hud().DrawLeftTurn(leftTurn);
}

void GameMaster::ResetTimer() {
    const DBManager* db = DBManager::getInstance();
    leftTime = db != nullptr ? db->GetLimitValue(StageNum(), missionStep) : 0;
    Hud().DrawTimeCount(leftTime);
}

void GameMaster::AddGameLimiter() {
    if (limitType == LimitType::Turn) {
        leftTurn += 5;
        Hud().DrawLeftTurn(leftTurn);
    } else if (limitType == LimitType::Time) {
        leftTime += 15;
        Hud().DrawTimeCount(leftTime);
    }
}

void GameMaster::FinishTurn() {
    if (isDebugMode || leftTurn <= 0) return;
    leftTurn -= 1;
    Hud().DrawLeftTurn(leftTurn);
    // Time bombs, the warning and the end-of-limit wait: filled in when limits land.
}

// Filled in when limits land.
engine::Sequence GameMaster::TimeCounter() { co_return; }

void GameMaster::ShowWarningEffect() {
    isWarning = true;
    Hud().ShowWarning(limitType);
}

void GameMaster::HideWarningEffect() {
    isWarning = false;
    Hud().HideWarning();
}

// Filled in when limits land.
engine::Sequence GameMaster::PlayWaitCheckGameOver() { co_return; }
// Filled in when limits land.
engine::Sequence GameMaster::GameSetReady() { co_return; }
// Filled in when limits land.
void GameMaster::GameOver() {}
// Filled in when limits land.
engine::Sequence GameMaster::PlayStageClear() { co_return; }
// Filled in when limits land.
void GameMaster::GameClear() {}
// Filled in when limits land.
void GameMaster::Continue(bool /*isDelay*/) {}
// Filled in when limits land.
void GameMaster::OnClickedContinueButton() {}
// Filled in when limits land.
void GameMaster::OnClickedGiveUpButton() {}

void GameMaster::OnClickedRetryButton() {
    // The analytics event and the interstitial ad: filled in when limits land.
    Retry();
}

// Filled in when limits land.
void GameMaster::OnClickedNextStageButton() {}
// Filled in when limits land.
void GameMaster::OnClickedCloseClearUIButton() {}
// Filled in when limits land.
void GameMaster::OnClickedCloseFailUIButton() {}

// ---------------------------------------------------------------------------
// Hints
// ---------------------------------------------------------------------------

void GameMaster::ResetFindMatchWaitTime(bool isLong) {
    autoFindTime = std::max(autoFindTime, autoFindTimeMax + (isLong ? 2 : 0));
    HideAllGlowBall();
}

// Filled in when hints land.
engine::Sequence GameMaster::PlayAutoFindMatchBall() { co_return; }
// Filled in when hints land.
engine::Sequence GameMaster::PlayFindNotAbleConnect() { co_return; }
// Filled in when hints land.
bool GameMaster::IsNotAbleToConnect() const { return false; }

bool GameMaster::IsMatchedBalls(Ball* ball) {
    recommandListTemp.clear();
    StartIsMatchedBalls(ball);
    return static_cast<int>(recommandListTemp.size()) >= matchSuccessCount;
}

// Filled in when hints land.
void GameMaster::OnClickedAddForceButton(bool /*isCost*/) {}

void GameMaster::ResetShuffleGauge() {
    shuffleGaugeValue = DataMaster::shuffleValueMax;
    Hud().DrawShuffleGauge(shuffleGaugeValue);
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

// Filled in when items land.
void GameMaster::OnClickedUseItemButton(int /*index*/) {}

void GameMaster::CancelUseItem() {
    if (!isUseItemMode) return;
    isUseItemMode = false;
    Hud().SetItemButtonEffect(itemType, false);
    itemType = ItemType::End;
}

void GameMaster::OnUsedItem(ItemType type) {
    if (type == ItemType::End) return;
    CancelUseItem();
    touchBall = nullptr;
    lastCheckBall = nullptr;
    isTouched = false;
}

// Filled in when items land.
void GameMaster::UseItem(Ball* /*ball*/) {}
// Filled in when items land.
void GameMaster::BreakBall(Ball* /*ball*/, bool /*isShowScore*/) {}
// Filled in when items land.
void GameMaster::ChangeToItemBomb(Ball* /*ball*/) {}
// Filled in when items land.
void GameMaster::ChangeToItemBombM(Ball* /*ball*/) {}
// Filled in when items land.
void GameMaster::ChangeToLinkBall(Ball* /*ball*/, bool /*isEffectOn*/) {}

void GameMaster::ResetItemCountText() {
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (profile == nullptr) return;
    const int counts[6] = {profile->Item1Count(), profile->Item2Count(), profile->Item3Count(),
                           profile->Item4Count(), profile->Item5Count(), profile->Item6Count()};
    UIManager& ui = Hud();
    for (int i = 0; i < 6; ++i) ui.SetItemCountText(i, counts[i]);
}

}  // namespace berrova
