// The gift box: a star gauge filled by newly earned stars, opened for a random
// prize once it reaches its target, and the popup that opens it.
#include <string>

#include "engine/preferences.h"
#include "engine/scene_object.h"
#include "profile/player_info_manager.h"
#include "profile/preference_keys.h"
#include "profile/saturating.h"
#include "profile/view_helpers.h"

namespace berrova {

namespace {

// Fills a star gauge and trades a full one for a randomly drawn prize. ShowStarRewardPopup checks
// the gauge and plays the entry sequence, whose OK button leads to UseStarReward; that pays the
// stars, draws and gives the prize, and then starts the opening sequence. starRewardCard carries
// the draw to the animation and to a doubled reward. starRewardCount is the stored gauge, while
// starRewardTextGameValue is a separate number that only the in-game gauge shows.
constexpr int kCardBombM = 0;
constexpr int kCardPallette = 1;
constexpr int kCardRainbow = 2;
constexpr int kCardHammer = 3;
// Card numbers also index cardPictures, so the pictures must follow the same order.
constexpr int kCardGold = 4;
constexpr int kGiftGold = 100;

// The prize card of a draw r in 0..99.
int CardOfDraw(int r) {
    // The bounds are cumulative, so the order of the tests matters: the shares are 5, 10, 15, 20
    // and 50 in a hundred. A draw of 14 gives Pallette and 15 gives Rainbow.
    if (r < 5) return kCardBombM;
    if (r < 15) return kCardPallette;
    if (r < 30) return kCardRainbow;
    if (r < 50) return kCardHammer;
    return kCardGold;
}

// "3/5": written without spaces, the count reads as one number in every direction (a space by
// the slash would let right-to-left text turn it round to "5/ 3").
std::string GaugeText(int value, int target) { return std::to_string(value) + "/" + std::to_string(target); }

// The casts avoid integer division, which would turn 3 of 5 into 0 instead of 0.6. The result is
// not limited to 1: 7 of 5 gives 1.4.
float GaugeFill(int value, int target) {
    return target > 0 ? static_cast<float>(value) / static_cast<float>(target) : 0.0f;
}

}  // namespace

int PlayerInfoManager::StarRewardTarget() const {
    // The counter holds the boxes paid for with stars, so raising it changes the target at once.
    if (starRewardCountNum <= 0) return 5;
    if (starRewardCountNum == 1) return 30;
    return 50;
}

void PlayerInfoManager::SetStarReward(int count) {
    starRewardCount = count;
    // Brings the in-game number back in line with the real gauge, dropping earlier display-only
    // changes.
    starRewardTextGameValue = count;
    Write(prefs_, keys::StarReward, count);
    Commit();
    ApplyStarGauge();
}

void PlayerInfoManager::ApplyStarGauge() {
    StarGaugeViews& v = views_.starGauge;
    const int target = StarRewardTarget();
    const std::string text = GaugeText(starRewardCount, target);
    view::SetText(v.textStarReward, text);
    view::SetText(v.textStarRewardGame, text);
    const float fill = GaugeFill(starRewardCount, target);
    if (v.imageStarReward != nullptr) view::SetFill(v.imageStarReward, fill);
    if (v.imageStarRewardGame != nullptr) view::SetFill(v.imageStarRewardGame, fill);
    const bool ready = starRewardCount >= target;
    view::SetActive(v.objStarRewardMark, ready);
    if (ready) {
        view::Play(v.objStarRewardMark, v.markPulseState);
    } else {
        view::ResetAnimation(v.objStarRewardMark);
    }
}

// Stars beyond the target are kept and count toward the next box.
void PlayerInfoManager::AddStarReward(int count) { SetStarReward(SaturatingAdd(starRewardCount, count)); }

bool PlayerInfoManager::IsFilledStarReward() const { return starRewardCount >= StarRewardTarget(); }

void PlayerInfoManager::ChangeStarRewardTextGame(int value) {
    // Moves only the displayed number and stores nothing; ResetStarRewardTextGame returns it to
    // the real gauge.
    starRewardTextGameValue = SaturatingAdd(starRewardTextGameValue, value);
    DrawStarRewardTextGame();
}

void PlayerInfoManager::ResetStarRewardTextGame() {
    starRewardTextGameValue = starRewardCount;
    DrawStarRewardTextGame();
}

void PlayerInfoManager::DrawStarRewardTextGame() {
    StarGaugeViews& v = views_.starGauge;
    const int target = StarRewardTarget();
    view::SetText(v.textStarRewardGame, GaugeText(starRewardTextGameValue, target));
    if (v.imageStarRewardGame != nullptr) view::SetFill(v.imageStarRewardGame, GaugeFill(starRewardTextGameValue, target));
}

void PlayerInfoManager::GiveStarRewardCard(int card) {
    switch (card) {
        case kCardBombM: AddItemCount(ItemType::BombM, 1); break;
        case kCardPallette: AddItemCount(ItemType::Pallette, 1); break;
        case kCardRainbow: AddItemCount(ItemType::Rainbow, 1); break;
        case kCardHammer: AddItemCount(ItemType::Hammer, 1); break;
        // Covers the gold card and any number that is not an item card.
        default:
            AddGold(kGiftGold);
            if (isGaming) calls_.Ui().AddGetFeverCoin(kGiftGold);
            break;
    }
}

// A free box skips the gauge check, costs no stars and does not advance the box counter.
void PlayerInfoManager::UseStarReward(bool isFree) {
    if (!isFree) {
        // The target must be read before the counter goes up. With 7 stars and no box opened it is
        // 5; read afterwards it would be 30. The 2 stars left are then stored by SetStarReward,
        // which draws "2/30" because the counter has already changed.
        const int target = StarRewardTarget();
        if (starRewardCount < target) return;
        starRewardCountNum = SaturatingAdd(starRewardCountNum, 1);
        Write(prefs_, keys::StarRewardNum, starRewardCountNum);
        Commit();
        SetStarReward(starRewardCount - target);
    }
    starRewardCard = CardOfDraw(rand_.Next(0, 100));
    // Given before the animation starts, so closing the popup halfway does not lose the prize.
    GiveStarRewardCard(starRewardCard);
    StartSequence(PlayOpenStarReward(), "PlayOpenStarReward");
}

engine::Sequence PlayerInfoManager::PlayOpenStarReward() {
    StarRewardPopupViews& v = views_.starRewardPopup;
    co_await engine::WaitReal(0.7);
    calls_.Audio().PlayGiftBoxOpenSE();
    view::SetActive(v.objBoxClosed, false);
    view::SetActive(v.objBoxOpen, true);
    view::Play(v.objBoxOpen, v.boxPulseState);
    engine::SceneObject* firstCard = v.objRewardCards[0];
    view::SetActive(firstCard, true);
    // Keeps a card number without a picture, such as the initial -1, from indexing the array.
    if (starRewardCard >= 0 && starRewardCard < static_cast<int>(v.cardPictures.size())) {
        view::SetPicture(firstCard, v.cardPictures[static_cast<size_t>(starRewardCard)]);
    }
    view::Play(firstCard, v.cardShowState);
    // The close and ad buttons appear 1.5 seconds after the start, once the card has had time to
    // show.
    co_await engine::WaitReal(0.8);
    view::SetActive(v.objCloseButton, true);
    view::SetActive(v.objAdButton, true);
}

void PlayerInfoManager::OnClickedGetStarReward() { ShowStarRewardPopup(false); }

void PlayerInfoManager::ShowStarRewardPopup(bool /*isAdBox*/) {
    if (starRewardCount < StarRewardTarget()) {
        calls_.Menu().ShowStarRewardFailPopup();
        return;
    }
    RestartSequence("PlayShowStarReward", PlayShowStarReward());
}

engine::Sequence PlayerInfoManager::PlayShowStarReward() {
    StarRewardPopupViews& v = views_.starRewardPopup;
    view::SetActive(v.objStarRewardPopup, true);
    // Clears what an earlier opening left behind, since the same objects are reused for each box.
    view::SetActive(v.objOKButton, false);
    view::SetActive(v.objAdButton, false);
    view::SetActive(v.objCloseButton, false);
    view::SetActive(v.objDoubleLabel, false);
    view::SetActive(v.objBoxClosed, true);
    view::SetActive(v.objBoxOpen, false);
    view::ResetAnimation(v.objBoxOpen);
    for (engine::SceneObject* card : v.objRewardCards) {
        view::ResetAnimation(card);
        view::SetActive(card, false);
    }
    co_await engine::WaitReal(0.6);
    calls_.Audio().PlayGiftBoxInSE();
    co_await engine::WaitReal(0.2);
    view::SetActive(v.objOKButton, true);
}

void PlayerInfoManager::OnClickedOpenStarReward() {
    // Hidden at once because the gauge may still be full after paying: 40 stars less 5 leaves 35,
    // enough for the second box at 30, so another click would open it.
    view::SetActive(views_.starRewardPopup.objOKButton, false);
    view::SetActive(views_.starRewardPopup.objCloseButton, false);
    UseStarReward(false);
}

void PlayerInfoManager::OnClickedOpenStarRewardAd() {
    view::SetActive(views_.starRewardPopup.objAdButton, false);
    // No prize is given here; OnFinishedDoubleReward hands out the second one.
    calls_.Ads().SetAdRequestType(DataMaster::AdRequestType::GiftBox);
    calls_.Ads().ShowRewardAD();
}

void PlayerInfoManager::OnFinishedDoubleReward() {
    view::SetActive(views_.starRewardPopup.objDoubleLabel, true);
    // Repeats the drawn card instead of drawing again: a Hammer brings a second Hammer.
    GiveStarRewardCard(starRewardCard);
}

void PlayerInfoManager::OnClickedCloseStarReward() {
    // The names must match those used to start the sequences; otherwise a waiting step would go on
    // switching buttons and playing sounds after the popup has closed.
    StopSequence("PlayOpenStarReward");
    StopSequence("PlayShowStarReward");
    view::SetActive(views_.starRewardPopup.objStarRewardPopup, false);
}

bool PlayerInfoManager::IsActivedStarRewardPopup() const {
    return view::IsActive(views_.starRewardPopup.objStarRewardPopup);
}

}  // namespace berrova
