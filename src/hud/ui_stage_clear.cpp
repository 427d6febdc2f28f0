// The stage-clear popup: stars one by one, their coin flights to the gift box, the score
// count-up, and the presentations that lead into it.
#include <algorithm>
#include <array>

#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "hud/hud_rules.h"
#include "hud/hud_view.h"
#include "hud/ui_manager.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "services/audio_manager.h"

namespace berrova {

using hud::Show;

namespace {

constexpr engine::Vec2 kPopupRest{0.0f, 0.0f};
constexpr engine::Vec2 kPopupSlide{0.0f, -1400.0f};
// Where a new star's coin and star fly when the popup has no gift box.
constexpr engine::Vec2 kGiftBox{-230.0f, -330.0f};
constexpr int kRankNoticeStage = 30;

// Pulse and fade share one length, so the star reaches full size and full opacity together.
void Replay(HudObject star) {
    Show(star, true);
    hud::Pulse(star, 2.0f, 0.35);
    hud::FadeIn(star, 0.35);
}

// The coin and star carriers of every star back at their places, still and hidden.
void ResetCoinFlights(const StageClearElements& c, const std::array<engine::Vec2, 3>& coinHome,
                      const std::array<engine::Vec2, 3>& starHome) {
    for (std::size_t i = 0; i < 3; ++i) {
        for (HudObject carrier : {c.coins[i], c.starRewards[i]}) {
            // Tweens stop before the carrier is placed; a flight still running would carry it away
            // from home again.
            if (carrier != nullptr) carrier->StopTweens();
            Show(carrier, false);  // shown when their star's flight starts
        }
        hud::Place(c.coins[i], coinHome[i]);
        hud::Place(c.starRewards[i], starHome[i]);
    }
}

// The store the one-time notices are read from: the one given, else the scene's.
const engine::Preferences* NoticeStore(const engine::Preferences* given) {
    // May return null when there is neither a given store nor a current scene, so the caller has
    // to check.
    if (given != nullptr) return given;
    const engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->GetPreferences() : nullptr;
}

}  // namespace

void UIManager::SetStageInfoUI(int level) { hud::SetNumber(ui_.clear.playLevel, level); }

// Resets what an earlier clear may have left behind, then starts two sequences side by side: the
// stars and the score count-up. The buttons stay hidden until PlayClearStars has gone through the
// stars.
void UIManager::ShowStageClearUI(int score, int scoreMax, int getCoin, int starNum, int preStarNum) {
    const StageClearElements& c = ui_.clear;
    isClearPopup = true;
    clearResult = {score, scoreMax, getCoin, starNum, preStarNum};
    HideFieldTexts();
    Show(c.rankModeNoti, false);
    Show(c.coinAnim, false);
    Show(c.frame, true);
    Show(c.buttons, false);
    for (HudObject coin : c.coins) hud::SetPicture(coin, PictureAt(pictures_.getCoinSprites, 0));
    ResetCoinFlights(c, coinHome_, starRewardHome_);
    hud::Slide(c.frame, kPopupRest, kPopupSlide, 0.4);
    // A box caught in the middle of its pulse would otherwise keep the enlarged scale.
    if (c.starRewardBox != nullptr) {
        c.starRewardBox->StopTweens();
        c.starRewardBox->SetLocalScale(1.0f);
    }
    HideLimitUpEffects();

    hud::SetNumber(ui_.top.scoreValue, uiScore);
    SetStageInfoUI(stageNum_);

    // A clear counts as at least one star, so starNum 0 still plays the first one unless
    // preStarNum already covers it.
    RestartSequence("PlayClearStars", PlayClearStars(std::max(starNum, 1), preStarNum));
    RestartSequence("PlayClearScoreUp", PlayScoreUpEffect(c.score, 0, score));

    // PlayClearStars reads uiGetCoin only after its waits, so setting it here is early enough, and
    // coins added meanwhile by AddGetFeverCoin are counted.
    uiGetCoin = getCoin;
    hud::SetText(c.coinText, "+" + std::to_string(uiGetCoin));
}

void UIManager::SetActiveGameClearFrame(bool isOn) {
    isClearPopup = isOn;
    Show(ui_.clear.frame, isOn);
}

void UIManager::HideStageClearUI() {
    SetActiveGameClearFrame(false);
    SetActiveAllBlackFrame(false);
    for (HudObject star : ui_.clear.stars) Show(star, false);
    Show(ui_.clear.clearChar, false);
}

// Adds to the running total and redraws it: with 30 coins, a call with 5 shows "+35".
// ShowStageClearUI overwrites the total, so calls made before it are lost.
void UIManager::AddGetFeverCoin(int num) {
    uiGetCoin += num;
    hud::SetText(ui_.clear.coinText, "+" + std::to_string(uiGetCoin));
}

// Counts up in real time, each step sized by ScoreCountStep from what remains. The exact target is
// written last, so an overshooting step is not seen; when from is already at or above to, the
// target appears at once. The ranked result uses it too.
engine::Sequence UIManager::PlayScoreUpEffect(HudObject text, int from, int to) {
    int shown = from;
    hud::SetNumber(text, shown);
    while (shown < to) {
        co_await engine::WaitReal(0.04);
        shown += hud::ScoreCountStep(to - shown);
        if (shown >= to) break;
        hud::SetNumber(text, shown);
    }
    hud::SetNumber(text, to);
}

engine::Sequence UIManager::PlayClearStars(int starCount, int preStarCount) {
    const StageClearElements& c = ui_.clear;
    if (starCount <= 0) starCount = 1;
    if (c.imageClear != nullptr) c.imageClear->StopTweens();
    for (int i = 0; i < 3; ++i) Show(c.stars[static_cast<std::size_t>(i)], i < preStarCount);
    co_await engine::WaitReal(0.5);

    for (int i = 0; i < 3; ++i) {
        if (i > 0) co_await engine::WaitReal(0.15);
        if (i >= preStarCount && i < starCount) {
            Replay(c.stars[static_cast<std::size_t>(i)]);
            // Started, not restarted: a flight lasts longer than the 0.15 s between stars, so
            // several overlap under one name.
            StartSequence(StartGetFeverCoinEffect(i), "StartGetFeverCoinEffect");
        }
    }

    Show(c.imageClear, true);
    hud::Pulse(c.imageClear, 1.6f, 0.4);
    hud::FadeIn(c.imageClear, 0.4);
    Show(c.buttons, true);
    Show(c.goldButton, true);
    const engine::Preferences* store = NoticeStore(preferences_);
    // The notice needs stage 30, a store, and a key that still reads 0. This code only reads the
    // key; until something else writes it, the notice returns on each clear of that stage. It
    // takes the gold button's place.
    if (stageNum_ == kRankNoticeStage && store != nullptr && Read(*store, keys::RankModeFirstNoti) == 0) {
        Show(c.rankModeNoti, true);
        Show(c.goldButton, false);
    }

    if (uiGetCoin > 0) {
        Show(c.coinAnim, true);
        hud::PlayState(c.coinAnim, "DestroyCoinBall Event");
        co_await engine::WaitReal(0.33);
        Show(c.coinAnim, false);
    }

    // Without a new star no flight was started, so there are no carriers to reset and the
    // profile's star text stays as it is.
    if (preStarCount >= starCount) co_return;
    co_await engine::WaitReal(1.0);
    ResetCoinFlights(c, coinHome_, starRewardHome_);
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (profile != nullptr) profile->ResetStarRewardTextGame();
    co_await engine::WaitReal(1.0);
    if (profile != nullptr) profile->ResetStarRewardTextGame();
}

// One coin and star pair flies to the gift box, adds one to the profile's star text on arrival,
// returns home and is hidden, and then the box pulses. The index is checked first because the
// carrier and home arrays hold three entries.
engine::Sequence UIManager::StartGetFeverCoinEffect(int starIndex) {
    if (starIndex < 0 || starIndex >= 3) co_return;
    const StageClearElements& c = ui_.clear;
    const auto index = static_cast<std::size_t>(starIndex);
    HudObject coin = c.coins[index];
    HudObject star = c.starRewards[index];
    const engine::Vec2 coinHome = coinHome_[index];
    const engine::Vec2 starHome = starRewardHome_[index];
    // The carriers and the gift box are children of the same frame, so its place is their target.
    const engine::Vec2 giftBox = c.starRewardBox != nullptr ? c.starRewardBox->localPosition() : kGiftBox;
    Show(coin, true);
    Show(star, true);
    for (HudObject carrier : {coin, star}) {
        if (carrier != nullptr) carrier->TweenPosition(giftBox, 0.58, engine::Easing::QuadIn, {}, engine::TimeMode::Real);
    }
    // 29 waits of 0.02 s make 0.58 s, the length of the flight. The seven pictures go round four
    // times, and the last step, 28 % 7 = 0, ends on picture 0 again.
    for (int k = 0; k < 29; ++k) {
        hud::SetPicture(coin, PictureAt(pictures_.getCoinSprites, k % 7));
        co_await engine::WaitReal(0.02);
    }
    if (AudioManager* audio = AudioManager::getInstance()) audio->PlayGiftBoxInSE();
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) profile->ChangeStarRewardTextGame(1);
    for (HudObject carrier : {coin, star}) {
        if (carrier != nullptr) carrier->StopTweens();
    }
    co_await engine::NextFrame();
    hud::Place(coin, coinHome);
    hud::Place(star, starHome);
    co_await engine::NextFrame();
    Show(coin, false);
    Show(star, false);
    co_await engine::NextFrame();
    hud::Pulse(c.starRewardBox, 1.3f, 0.3);
}

void UIManager::ShowClearCharEffect() { RestartSequence("PlayClearChar", PlayClearChar()); }

// The character stays visible when the sequence ends; HideStageClearUI takes it away.
engine::Sequence UIManager::PlayClearChar() {
    HudObject character = ui_.clear.clearChar;
    Show(character, true);
    hud::PlayState(character, "");
    hud::PlayState(character, "moxa_jump");
    co_await engine::WaitGame(1.0);
}

void UIManager::ShowLimitDiscount() { RestartSequence("PlayLimitDiscount", PlayLimitDiscount()); }

engine::Sequence UIManager::PlayLimitDiscount() {
    co_await engine::WaitGame(1.0);
    // The starting number is read back from the counter on screen, the turn counter if its panel
    // is shown and the time counter otherwise.
    HudObject counter = hud::IsShown(ui_.top.limitTurn) ? ui_.top.leftTurn : ui_.top.timeValue;
    const std::string shownText = hud::TextOf(counter);
    int shown = 0;
    // Only the leading digits count: "12.5" gives 12, and a text that starts with anything else
    // gives 0.
    for (char ch : shownText) {
        if (ch < '0' || ch > '9') break;
        shown = shown * 10 + (ch - '0');
        // Stops long before int could overflow: the largest value reachable is 100000 * 10 + 9.
        if (shown > 100000) break;
    }
    // Nothing to drain, and the division by shown below needs a value above zero.
    if (shown <= 0) co_return;
    for (int value : hud::LimitDrainSteps(shown)) {
        hud::SetNumber(counter, value);
        // The wait shrinks as the start value grows: 20 gives 0.05 s a step, 50 gives 0.02 s.
        co_await engine::WaitGame(1.0 / shown);
    }
}

}  // namespace berrova
