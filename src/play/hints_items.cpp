// GameMaster: hints, the stuck-field check and in-game items. What is here keeps
// the hint timer and the item switch consistent; the rest is marked where it is
// still to come.
#include <algorithm>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/play_outside.h"
#include "profile/player_info_manager.h"

namespace berrova {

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
