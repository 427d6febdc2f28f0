// GameMaster: in-game items. What is here keeps the item switch consistent; the
// rest is marked where it is still to come. Hints and the jump button are in hints.cpp.
#include <algorithm>

#include "play/ball.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
#include "play/play_outside.h"
#include "profile/player_info_manager.h"

namespace berrova {

namespace {

// Hammer, Rainbow, Pallette, Bomb and BombM; the shuffle has no button.
constexpr int kItemButtons = 5;

}  // namespace

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

void GameMaster::OnClickedUseItemButton(int index) {
    // Lessons take the item buttons over; arming an item comes with the items themselves. What
    // is here already: an empty stock offers its refill.
    if (isTutorialMission) return;
    if (!isPlayable || !isGameMode || isTouched || isStageClear) return;
    if (index < 0 || index >= kItemButtons) {
        CancelUseItem();
        return;
    }
    const auto type = static_cast<ItemType>(index);
    const bool isDebugLobby = Lobby().debugMode();
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (profile != nullptr && profile->ItemCount(type) < 1 && !isDebugLobby) {
        CancelUseItem();
        profile->ShowItemAddPopup(type);
    }
}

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
void GameMaster::BreakBall(Ball* ball, bool /*isShowScore*/) {
    // One fruit burst outside a chain (the hammer, the pallette): UFOs and reapers stand.
    if (!IsLive(ball) || ball->ballType == BallType::UFO || (ball->ballType == BallType::Link && ball->isReaperBall)) {
        return;
    }
    const BallType kind = ball->ballType;
    AddScore(DataMaster::ballScore);
    KillBall(ball);
    const engine::Vec2 pos = ball->WorldPosition();
    ShowSparkEffect(pos.x, pos.y, kind, ball->skinType);
    ShowReleaseEffect_2(Hud(), ball, nullptr, true, false, BombType::End, kAnySpritePick, isTutoAllClear);
    if (isEnableRebornBall) {
        RebornBall(ball);
    } else {
        DestroyBall(ball);
    }
    ChangeGoalCount(kind, 1);
    CheckCompleteAll();
}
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
