/*
 * Keeps an interstitial and a rewarded ad loaded through the ad network and pays out the reward
 * when one is earned. Init registers the listener and starts the network; its answer creates the
 * banner and starts both loads, a failed load is tried again after a growing delay, and a closed
 * ad starts the next load. For a rewarded ad the caller sets adRequestType and then calls
 * ShowRewardAD; GiveReward later picks the reward by that type. adCount decides whether an
 * ordinary interstitial is shown or skipped, and isRemovedAds stops banners and interstitials but
 * not rewarded ads.
 */
#include "services/ad_manager.h"

#include <algorithm>

#include "engine/scene.h"
#include "profile/daily_bonus.h"
#include "profile/player_info_manager.h"
#include "profile/skin_selection.h"
#include "sdk/ad_network.h"
#include "services/audio_manager.h"

namespace berrova {
namespace {

constexpr int kGoldInPlay = 300;
constexpr int kGoldInLobby = 200;

}  // namespace

AdManager::AdManager(engine::Sequencer& sequencer, sdk::AdNetwork* network, AdUnits units)
    : engine::SequenceOwner(sequencer), network_(network), units_(std::move(units)) {}

AdManager::~AdManager() {
    // The listener's callbacks capture this, so they must be taken out of the network before the
    // manager goes.
    if (network_ != nullptr) network_->SetListener({});
}

AdManager* AdManager::getInstance() { return engine::FindInCurrentScene<AdManager>(); }

// calls_ is kept non-null so that the reward code can use it unchecked. The object stays the
// caller's and must live until it is replaced.
void AdManager::SetRewardCalls(AdRewardCalls* calls) { calls_ = calls != nullptr ? calls : &absentCalls_; }

double AdManager::RetryDelay(int failures) {
    // The clamp keeps the delay between 2 and 64 seconds: 1 failure gives 2, 3 give 8, and 6 or
    // more give 64.
    const int exponent = std::clamp(failures, 1, 6);
    return static_cast<double>(1 << exponent);
}

void AdManager::Init() {
    retryAttemptInterstitial = 0;
    retryAttemptRewarded = 0;
    adCount = 1;
    if (network_ == nullptr) return;
    sdk::AdListener listener;
    listener.onInitialized = [this] { OnInitialized(); };
    listener.onLoaded = [this](const std::string& unit) { OnLoaded(unit); };
    listener.onLoadFailed = [this](const std::string& unit) { OnLoadFailed(unit); };
    // An ad that could not be shown, like one the player closed, makes room for the next.
    listener.onDisplayFailed = [this](const std::string& unit) { OnHidden(unit); };
    listener.onHidden = [this](const std::string& unit) { OnHidden(unit); };
    listener.onRewardEarned = [this](const std::string& unit) { OnRewardEarned(unit); };
    // Set before Initialize, so that the network's answer finds the listener in place and the
    // first loads start.
    network_->SetListener(std::move(listener));
    network_->Initialize(units_.sdkKey);
}

bool AdManager::EnsureInitialized() {
    if (network_ == nullptr) return false;
    if (network_->IsInitialized()) return true;
    // Asks again on each request until the network is ready. The current request gets false and is
    // dropped, not kept for later.
    network_->Initialize(units_.sdkKey);
    return false;
}

void AdManager::OnInitialized() {
    network_->CreateBanner(units_.banner);
    LoadInterstitial();
    LoadRewarded();
}

void AdManager::LoadInterstitial() {
    // isRemovedAds is read at each load, so a retry still waiting when ads are removed asks for
    // nothing.
    if (network_ != nullptr && !isRemovedAds) network_->LoadInterstitial(units_.interstitial);
}

void AdManager::LoadRewarded() {
    if (network_ != nullptr) network_->LoadRewardedAd(units_.rewarded);
}

void AdManager::OnLoaded(const std::string& unit) {
    // A successful load ends the run of failures, so the next failure waits 2 seconds again.
    if (unit == units_.interstitial) retryAttemptInterstitial = 0;
    if (unit == units_.rewarded) retryAttemptRewarded = 0;
}

void AdManager::OnLoadFailed(const std::string& unit) {
    if (unit == units_.interstitial) {
        // Counted before the delay is worked out, so the first failure passes 1. Each kind has its
        // own counter and sequence name, so their retries run independently.
        ++retryAttemptInterstitial;
        RestartSequence("RetryInterstitial", PlayRetry(true, RetryDelay(retryAttemptInterstitial)));
    } else if (unit == units_.rewarded) {
        ++retryAttemptRewarded;
        RestartSequence("RetryRewarded", PlayRetry(false, RetryDelay(retryAttemptRewarded)));
    }
}

engine::Sequence AdManager::PlayRetry(bool interstitial, double seconds) {
    co_await engine::WaitReal(seconds);
    if (interstitial) {
        LoadInterstitial();
    } else {
        LoadRewarded();
    }
}

void AdManager::OnHidden(const std::string& unit) {
    if (unit == units_.interstitial) LoadInterstitial();
    if (unit == units_.rewarded) LoadRewarded();
}

// --- Banner and interstitials ---

void AdManager::ShowBannerAd() {
    if (isRemovedAds || !EnsureInitialized()) return;
    network_->ShowBanner(units_.banner);
}

void AdManager::HideBannerAD() {
    // Works with ads removed too, so a banner already showing can still be taken down.
    if (network_ != nullptr) network_->HideBanner(units_.banner);
}

void AdManager::HideAllAds() { HideBannerAD(); }

void AdManager::ShowInterstitialAd() {
    if (isRemovedAds || !EnsureInitialized()) return;
    // An ad shown sets adCount to 0, and the next chance only sets it back to 1. Starting from 1,
    // the first chance shows an ad, the second is skipped and the third shows one.
    if (adCount == 0) {
        adCount = 1;
        return;
    }
    ShowReadyInterstitial();
}

void AdManager::ShowInterstitialRankAD() {
    if (isRemovedAds || !EnsureInitialized()) return;
    ShowReadyInterstitial();
}

// Callers must have passed EnsureInitialized, as network_ is used unchecked. When nothing is ready
// adCount stays as it was, so the next chance is not lost as a skip.
void AdManager::ShowReadyInterstitial() {
    if (network_->IsInterstitialReady(units_.interstitial)) {
        adCount = 0;
        network_->ShowInterstitial(units_.interstitial);
    } else {
        LoadInterstitial();
    }
}

// --- Rewarded ads ---

void AdManager::ShowRewardAD() {
    if (network_ == nullptr) {
        calls_->ShowNoVideoNotice();
        return;
    }
    if (!EnsureInitialized()) return;
    if (network_->IsRewardedAdReady(units_.rewarded)) {
        network_->ShowRewardedAd(units_.rewarded);
    } else {
        // The ad is not shown when this load finishes; the player has to ask again.
        LoadRewarded();
    }
}

void AdManager::OnRewardEarned(const std::string& unit) {
    // The type is read when the reward arrives, not when the ad was asked for, so it must not
    // change in between.
    if (unit == units_.rewarded) GiveReward(adRequestType);
}

void AdManager::GiveReward(DataMaster::AdRequestType type) {
    using Request = DataMaster::AdRequestType;
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    const bool isGaming = profile != nullptr && profile->IsGaming();
    switch (type) {
        case Request::HeartCharge: {
            // Without a profile isGaming is false, so the value is 200 and no gold is added.
            const int value = isGaming ? kGoldInPlay : kGoldInLobby;
            if (profile != nullptr) {
                profile->HideChargePopup();
                profile->AddGold(value);
            }
            if (isGaming) calls_->AddGetFeverCoin(value);
            RestartSequence("PlayGoldReward", PlayGoldReward(value));
            break;
        }
        case Request::ContinueGame:
            if (calls_->HasPlayController()) calls_->ContinueGame();
            break;
        case Request::DailyBonusDouble:
            if (DailyBonus* bonus = engine::FindInCurrentScene<DailyBonus>()) bonus->GiveDailyReward(true);
            break;
        case Request::BuyItem1:
        case Request::BuyItem2:
        case Request::BuyItem3:
        case Request::BuyItem4:
        case Request::BuyItem5: {
            if (profile == nullptr) break;
            // Turns the request into an item by its distance from BuyItem1, so BuyItem1 to
            // BuyItem5 must stay consecutive and in the order of ItemType, which must begin at 0.
            const auto item =
                static_cast<DataMaster::ItemType>(static_cast<int>(type) - static_cast<int>(Request::BuyItem1));
            profile->AddItemCount(item, 1);
            calls_->SetItemCountText(item, profile->ItemCount(item));
            profile->HideItemAddPopup(false);
            break;
        }
        case Request::ChangeSkin:
            // The skin popup belongs outside play, so the request gives nothing while a stage is
            // running.
            if (isGaming) break;
            if (SkinSelection* skins = engine::FindInCurrentScene<SkinSelection>()) skins->OpenSkinSelectPopup(false);
            break;
        case Request::GiftBox:
            if (profile != nullptr) profile->OnFinishedDoubleReward();
            break;
        case Request::MoreTurn:
            if (calls_->HasPlayController()) calls_->AddGameLimiter();
            break;
        default: break;
    }
}

void AdManager::OnFinishedRewardAd() {
    if (PlayerInfoManager* profile = PlayerInfoManager::getInstance()) {
        profile->HideRewardStepPopup();
        if (profile->IsGaming()) calls_->PressGoldAdButtons();
    }
}

// The popup stays for 2 game seconds in all (0.3 + 0.3 + 1.4), with the sound after the first 0.3.
engine::Sequence AdManager::PlayGoldReward(int value) {
    OnFinishedRewardAd();
    PlayerInfoManager* profile = PlayerInfoManager::getInstance();
    if (profile != nullptr) profile->ShowGoldRewardPopup(value);
    co_await engine::WaitGame(0.3);
    if (AudioManager* audio = AudioManager::getInstance()) audio->PlayGetGoldSE();
    co_await engine::WaitGame(0.3);
    co_await engine::WaitGame(1.4);
    // Looked up again because the scene may have changed during the waits, which would leave the
    // earlier pointer dangling.
    if ((profile = PlayerInfoManager::getInstance()) != nullptr) profile->HideGoldRewardPopup();
}

}  // namespace berrova
