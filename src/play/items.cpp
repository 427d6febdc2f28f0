// GameMaster: in-game items. The item bar arms an item (a lesson takes the buttons over, an empty
// stock opens its refill, the first rainbow ever shows its hint first); a touch on the field then
// uses it: the touch handling (touch_linking.cpp) hands the touched ball to UseItem. Each use takes
// one from the profile's stock at once.
#include <algorithm>

#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "play/ball.h"
#include "play/game_master.h"
#include "play/hud_flights.h"
#include "play/play_outside.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"

namespace berrova {

namespace {

using BallType = DataMaster::BallType;
using ItemType = DataMaster::ItemType;
using Effect = ItemReport::Effect;
using Action = ItemReport::Action;

// Hammer, Rainbow, Pallette, Bomb and BombM; the shuffle has no button.
constexpr int kItemButtons = 5;
// The rainbow hint: the lesson step it stands at while its panel shows, and the panel.
constexpr int kRainbowHintStep = 101;
constexpr int kRainbowHintPanel = 39;

bool IsReaper(const Ball& ball) { return ball.ballType == BallType::Link && ball.isReaperBall; }
bool IsCovered(const Ball& ball) { return ball.IsColorBall() && ball.hp > 0; }
bool IsBare(const Ball& ball) { return ball.IsColorBall() && ball.hp <= 0; }

// What the trace calls the touched ball: jails, reapers and time bombs are UFO and link balls
// changed in place.
BallType TargetKindOf(const Ball& ball) {
    if (IsReaper(ball)) return BallType::Reaper;
    if (ball.ballType == BallType::UFO && ball.lockCount > 0) return BallType::Jail;
    if (ball.ballType == BallType::UFO && ball.timeCount > 0) return BallType::TimeBomb;
    return ball.ballType;
}

}  // namespace

// ---------------------------------------------------------------------------
// Arming
// ---------------------------------------------------------------------------

void GameMaster::OnClickedUseItemButton(int index) {
    if (isTutorialMission) {
        PressItemInLesson(index);
        return;
    }
    if (!isPlayable || !isGameMode || isTouched || !checkList.empty() || isStageClear) return;
    // The button toggles: the armed item's own button only disarms it.
    if (isUseItemMode) {
        const ItemType armed = itemType;
        CancelUseItem();
        if (ToInt(armed) == index) return;
    }
    if (index < 0 || index >= kItemButtons) return;
    const auto type = static_cast<ItemType>(index);
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    const int stock = profile != nullptr ? profile->ItemCount(type) : 0;
    if (stock < 1 && !Lobby().debugMode()) {
        if (profile != nullptr) profile->ShowItemAddPopup(type);
        ReportItemAction(type, Action::Refill);
        return;
    }
    if (type == ItemType::Rainbow && isFirstTutoRainbow) {
        StartRainbowHint();
        return;
    }
    UIManager& ui = Hud();
    ArmItem(type);
    ui.SetActiveTutorialFrame(false);
    ui.SetActiveBlackFrame(false);
}

void GameMaster::ArmItem(ItemType type) {
    itemType = type;
    isUseItemMode = true;
    UIManager& ui = Hud();
    ui.SetItemButtonEffect(type, true);
    ui.ShowItemInfoFrame(type);
    ReportItemAction(type, Action::Armed);
}

void GameMaster::CancelUseItem() {
    if (!isUseItemMode || isUsingItem_) return;
    const ItemType armed = itemType;
    DisarmItem();
    ReportItemAction(armed, Action::Disarmed);
}

void GameMaster::DisarmItem() {
    if (!isUseItemMode) return;
    isUseItemMode = false;
    UIManager& ui = Hud();
    ui.SetItemButtonEffect(itemType, false);
    ui.HideItemInfoFrame();
    itemType = ItemType::End;
}

void GameMaster::OnUsedItem(ItemType type) {
    if (type == ItemType::End) return;
    DisarmItem();
    touchBall = nullptr;
    lastCheckBall = nullptr;
    isTouched = false;
    // The finger that used the item is still down; without this its next step would start a
    // chain from whatever ball lies under it now.
    isItemPressSpent = true;
}

// ---------------------------------------------------------------------------
// The rainbow hint: shown once per install, the first time the rainbow is chosen with stock
// ---------------------------------------------------------------------------

void GameMaster::StartRainbowHint() {
    isFirstTutoRainbow = false;
    if (engine::Preferences* prefs = scene_->GetPreferences()) {
        Write(*prefs, keys::TutoRainbowCount, 1);
        prefs->Save();
    }
    tutorialStep = kRainbowHintStep;
    UIManager& ui = Hud();
    ui.SetActiveBlackFrame(true);
    ui.ShowTutoObject(kRainbowHintPanel);
    if (objTutoFrameButton != nullptr) objTutoFrameButton->SetActive(true);
    ReportItemAction(ItemType::Rainbow, Action::Hint);
}

bool GameMaster::IsActiveTutoFrameButton() const {
    return objTutoFrameButton != nullptr && objTutoFrameButton->IsActiveInHierarchy();
}

void GameMaster::OnClickedTutoFrameButton() {
    if (!IsActiveTutoFrameButton()) return;
    if (tutorialStep == kRainbowHintStep) {
        ArmItem(ItemType::Rainbow);
        Hud().HideTutoObject();
    }
    ++tutorialStep;
    objTutoFrameButton->SetActive(false);
}

// ---------------------------------------------------------------------------
// Using
// ---------------------------------------------------------------------------

bool GameMaster::UseItem(Ball* ball) {
    if (!isUseItemMode || !IsLive(ball) || isStageClear || !checkList.empty()) return false;
    if (ball->ballType == BallType::Bomb && itemType != ItemType::Hammer) {
        // Only the hammer takes a bomb; the others let it go, and the same touch must not go on
        // to select it.
        ball->BlockTouchBall();
        if (!isTutorialMission) CancelUseItem();
        return true;
    }
    if (isTutorialMission && !IsTutorialAllowItem(itemType, *ball)) return true;
    // A use can clear the stage on the way (its clear disarms items): this one disarms itself
    // when it is done.
    isUsingItem_ = true;
    bool isItemTouch = false;
    switch (itemType) {
        case ItemType::Hammer: isItemTouch = HammerOn(ball); break;
        case ItemType::Rainbow: isItemTouch = RainbowOn(ball); break;
        case ItemType::Pallette: isItemTouch = PalletteOn(ball); break;
        case ItemType::Bomb:
        case ItemType::BombM: isItemTouch = ItemBombOn(ball, itemType); break;
        case ItemType::End: break;
    }
    isUsingItem_ = false;
    return isItemTouch;
}

bool GameMaster::HammerOn(Ball* ball) {
    const int num = ball->ballNum;
    const BallType target = TargetKindOf(*ball);
    const engine::Vec2 pos = ball->WorldPosition();
    const auto hammerSound = [] { Sound([](AudioManager& audio) { audio.PlayHammerSE(); }); };

    if (ball->ballType == BallType::Bomb) {
        DefuseBomb(ball);
        ReportItemUse(ItemType::Hammer, num, target, Effect::Defuse, {});
        return true;
    }
    if (ball->ballType == BallType::Rock) {
        hammerSound();
        AttackRock(ball);
        ShowItemEffect(pos);
        PayItem(ItemType::Hammer, false);
        CheckCompleteAll();
        ReportItemUse(ItemType::Hammer, num, target, Effect::Hit, {});
        return true;
    }
    Effect effect = Effect::Break;
    std::vector<int> broken;
    if (IsReaper(*ball)) {
        ShowItemEffect(pos);
        StrikeReaper(ball);
        effect = Effect::Damage;
    } else if (ball->ballType == BallType::UFO) {
        ShowItemEffect(pos);
        StrikeUfoType(ball, 1);
        effect = Effect::Damage;
    } else if (IsCovered(*ball)) {
        ShowItemEffect(pos);
        StripCovers(ball);
        effect = Effect::Uncover;
    } else if (IsBare(*ball)) {
        ShowItemEffect(pos);
        BreakBall(ball, true);
        broken.push_back(num);
    } else {
        return true;  // a plain link ball is no target of the hammer
    }
    hammerSound();
    PayItem(ItemType::Hammer, true);
    if (!isTutorialMission) CheckCompleteAll();
    ReportItemUse(ItemType::Hammer, num, target, effect, std::move(broken));
    return true;
}

void GameMaster::DefuseBomb(Ball* ball) {
    ShowItemEffect(ball->WorldPosition());
    KillBall(ball);
    if (isEnableRebornBall) {
        RebornBall(ball);
    } else {
        DestroyBall(ball);
    }
    PayItem(ItemType::Hammer, false);
}

bool GameMaster::RainbowOn(Ball* ball) {
    if (!IsBare(*ball)) return true;  // covered, link and UFO-type balls: it stays armed
    const int num = ball->ballNum;
    const BallType target = ball->ballType;
    Sound([](AudioManager& audio) { audio.PlayLinkBallSE(); });
    ChangeToLinkBall(ball, true);
    PayItem(ItemType::Rainbow, true);
    ReportItemUse(ItemType::Rainbow, num, target, Effect::Link, {});
    return true;
}

bool GameMaster::PalletteOn(Ball* ball) {
    if (!ball->IsColorBall()) return true;
    const int num = ball->ballNum;
    const BallType colour = ball->ballType;
    // The balls of the colour as they are now: the new balls that replace them are left alone.
    BallList sameColour;
    for (Ball* each : ballList) {
        if (IsLive(each) && each->ballType == colour) sameColour.push_back(each);
    }
    std::vector<int> broken;
    for (Ball* each : sameColour) {
        if (!IsLive(each) || each->ballType != colour) continue;
        const int eachNum = each->ballNum;
        StripCovers(each);
        BreakBall(each, true);
        broken.push_back(eachNum);
    }
    Sound([](AudioManager& audio) { audio.PlayColorLightSE(); });
    PayItem(ItemType::Pallette, true);
    if (!isTutorialMission) CheckCompleteAll();
    ReportItemUse(ItemType::Pallette, num, colour, Effect::Sweep, std::move(broken));
    return true;
}

bool GameMaster::ItemBombOn(Ball* ball, ItemType item) {
    if (!IsBare(*ball)) return true;
    const int num = ball->ballNum;
    const BallType target = ball->ballType;
    if (item == ItemType::Bomb) {
        ChangeToItemBomb(ball);
    } else {
        ChangeToItemBombM(ball);
    }
    PayItem(item, true);
    ReportItemUse(item, num, target, Effect::Bomb, {});
    return true;
}

void GameMaster::StripCovers(Ball* ball) {
    // Each hit takes one layer; the count is read again after every hit.
    for (int hits = 0; IsCovered(*ball) && hits < ball->hp + 1; ++hits) AttackJelly(ball, false);
}

void GameMaster::ShowItemEffect(engine::Vec2 worldPos) {
    engine::SceneObject* effect = TakeShownEffect(ShownEffect::BombS);
    if (effect == nullptr) return;
    effect->SetWorldPosition(worldPos);
    StartSequence(PlayBombEffect(effect, ShownEffect::BombS));
}

void GameMaster::PayItem(ItemType item, bool isCounted) {
    if (isTutorialMission) {
        OnUsedItem(item);
        ++tutorialStep;
        return;
    }
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) {
        profile->UseItem(item);
        Hud().SetItemCountText(item, profile->ItemCount(item));
    }
    if (isCounted) ++itemUseCounts[static_cast<std::size_t>(ToInt(item))];
    OnUsedItem(item);
}

// ---------------------------------------------------------------------------
// What items do to balls
// ---------------------------------------------------------------------------

void GameMaster::BreakBall(Ball* ball, bool isShowScore) {
    // One fruit burst outside a chain (the hammer, the pallette): UFOs and reapers stand.
    if (!IsLive(ball) || ball->ballType == BallType::UFO || IsReaper(*ball)) return;
    const BallType kind = ball->ballType;
    const engine::Vec2 pos = ball->WorldPosition();
    UIManager& ui = Hud();
    AddScore(DataMaster::ballScore);
    if (isShowScore) ui.DrawScoreUpExpect(DataMaster::ballScore, pos, DataMaster::IsColor(kind) ? ToInt(kind) : kBlastScorePicture);
    KillBall(ball);
    ShowSparkEffect(pos.x, pos.y, kind, ball->skinType);
    ShowReleaseEffect_2(ui, ball, nullptr, true, false, BombType::End, kAnySpritePick, isTutoAllClear);
    if (isEnableRebornBall) {
        RebornBall(ball);
    } else {
        DestroyBall(ball);
    }
    ChangeGoalCount(kind, 1);
    CheckCompleteAll();
}

void GameMaster::ChangeToItemBomb(Ball* ball) {
    if (ball == nullptr) return;
    Sound([](AudioManager& audio) { audio.PlayLinkBallSE(); });
    ball->ChangeBallType(ItemType::Bomb);
    ShowItemEffect(ball->WorldPosition());
}

void GameMaster::ChangeToItemBombM(Ball* ball) {
    if (ball == nullptr) return;
    Sound([](AudioManager& audio) { audio.PlayLinkBallSE(); });
    ball->ChangeBallType(ItemType::BombM);
    ShowItemEffect(ball->WorldPosition());
}

void GameMaster::ChangeToLinkBall(Ball* ball, bool isEffectOn) {
    if (ball == nullptr) return;
    ball->ChangeBallType(BallType::Link);
    if (isEffectOn) ShowItemEffect(ball->WorldPosition());
}

void GameMaster::ResetItemCountText() {
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (profile == nullptr) return;
    const int counts[6] = {profile->Item1Count(), profile->Item2Count(), profile->Item3Count(),
                           profile->Item4Count(), profile->Item5Count(), profile->Item6Count()};
    UIManager& ui = Hud();
    for (int i = 0; i < 6; ++i) ui.SetItemCountText(i, counts[i]);
}

// ---------------------------------------------------------------------------
// Reports for the watchers of play
// ---------------------------------------------------------------------------

namespace {

int StockOf(ItemType item) {
    const PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    return profile != nullptr ? profile->ItemCount(item) : 0;
}

}  // namespace

void GameMaster::ReportItemAction(ItemType item, Action action) {
    ItemReport report;
    report.item = item;
    report.action = action;
    report.stock = StockOf(item);
    ReportItem(*scene_, report);
}

void GameMaster::ReportItemUse(ItemType item, int ballNum, BallType target, Effect effect, std::vector<int> broken) {
    ItemReport report;
    report.item = item;
    report.action = Action::Used;
    report.ball = ballNum;
    report.target = target;
    report.effect = effect;
    report.broken = std::move(broken);
    report.stock = StockOf(item);
    ReportItem(*scene_, report);
}

}  // namespace berrova
