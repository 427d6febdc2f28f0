/*
 * Plays the part of an ad service with panels from the game's own scene. Requests start timed
 * sequences, and their results reach the game through the listener. A unit has to be loaded before
 * it can be shown, and showing it uses the load up. The unit names kept for the two panels double
 * as the "on screen" flags, so one full-screen ad at a time can hold the window.
 */
#include "sdk/house_ads.h"

#include <utility>

#include "engine/scene_object.h"

namespace berrova::sdk {
namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

// Calling an empty std::function throws, so a listener that leaves a callback unset is simply not
// told.
void Notify(const std::function<void(const std::string&)>& listener, const std::string& adUnitId) {
    if (listener) listener(adUnitId);
}

}  // namespace

HouseAdNetwork::HouseAdNetwork(engine::Sequencer& sequencer, HouseAdTimes times)
    : engine::SequenceOwner(sequencer), times_(times) {}

void HouseAdNetwork::SetViews(const HouseAdViews& views) {
    views_ = views;
    SetActive(views_.interstitial, false);
    SetActive(views_.rewarded, false);
    SetActive(views_.banner, false);
}

engine::Sequence HouseAdNetwork::PlayAnswer(std::function<void()> answer) {
    co_await engine::WaitReal(times_.answerSeconds);
    answer();
}

void HouseAdNetwork::Initialize(const std::string& /*sdkKey*/) {
    // House ads need no account: the key is taken and not kept.
    if (initialized_ || starting_) return;
    // Marks the start as under way, so a second Initialize during the wait does not bring a second
    // onInitialized.
    starting_ = true;
    StartSequence(PlayAnswer([this] {
        starting_ = false;
        initialized_ = true;
        if (listener_.onInitialized) listener_.onInitialized();
    }));
}

void HouseAdNetwork::CreateBanner(const std::string& adUnitId) { bannerUnit_ = adUnitId; }

void HouseAdNetwork::ShowBanner(const std::string& adUnitId) {
    // A call before the start has answered is dropped, not remembered; the banner needs another
    // ShowBanner afterwards.
    if (initialized_ && adUnitId == bannerUnit_) SetActive(views_.banner, true);
}

void HouseAdNetwork::HideBanner(const std::string& adUnitId) {
    if (adUnitId == bannerUnit_) SetActive(views_.banner, false);
}

bool HouseAdNetwork::IsShowingBanner() const { return views_.banner != nullptr && views_.banner->activeSelf(); }

void HouseAdNetwork::Load(const std::string& adUnitId) {
    if (!initialized_ || IsReady(adUnitId)) return;
    StartSequence(PlayAnswer([this, adUnitId] {
        // Looked at when the answer is due, not when the load was asked for, so a SetFailLoads
        // during the wait still decides the result.
        if (failLoads_) {
            Notify(listener_.onLoadFailed, adUnitId);
            return;
        }
        ready_[adUnitId] = true;
        Notify(listener_.onLoaded, adUnitId);
    }));
}

bool HouseAdNetwork::IsReady(const std::string& adUnitId) const {
    const auto found = ready_.find(adUnitId);
    return found != ready_.end() && found->second;
}

bool HouseAdNetwork::TakeReadyAd(const std::string& adUnitId, const engine::SceneObject* panel) {
    // A refusal leaves the ready mark alone: an ad turned down because another is showing can
    // still be shown later without a new load.
    if (!IsReady(adUnitId) || IsAnyShowing() || panel == nullptr) {
        StartSequence(PlayAnswer([this, adUnitId] { Notify(listener_.onDisplayFailed, adUnitId); }));
        return false;
    }
    // Used up before the panel opens, so the next ad for this unit can be loaded while this one is
    // still showing.
    ready_[adUnitId] = false;
    return true;
}

void HouseAdNetwork::ShowInterstitial(const std::string& adUnitId) {
    if (!TakeReadyAd(adUnitId, views_.interstitial)) return;
    showingInterstitial_ = adUnitId;
    RestartSequence("PlayInterstitial", PlayInterstitial());
}

engine::Sequence HouseAdNetwork::PlayInterstitial() {
    SetActive(views_.interstitial, true);
    SetActive(views_.interstitialClose, false);
    co_await engine::WaitReal(times_.interstitialCloseSeconds);
    SetActive(views_.interstitialClose, true);
}

void HouseAdNetwork::OnClickedCloseInterstitial() {
    if (!IsShowingInterstitial()) return;
    // Ends the sequence if it is still waiting, so it cannot bring up the close tab after the
    // panel has gone.
    StopSequence("PlayInterstitial");
    SetActive(views_.interstitial, false);
    // Cleared before the listener hears of it, so an ad shown from inside onHidden is not refused
    // as a second one.
    const std::string unit = std::exchange(showingInterstitial_, {});
    Notify(listener_.onHidden, unit);
}

void HouseAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    if (!TakeReadyAd(adUnitId, views_.rewarded)) return;
    showingRewarded_ = adUnitId;
    RestartSequence("PlayRewarded", PlayRewarded());
}

engine::Sequence HouseAdNetwork::PlayRewarded() {
    SetActive(views_.rewarded, true);
    SetActive(views_.rewardedDone, false);
    // Each pass shows the number and then waits a second: with 15 it shows 15 down to 1, and the
    // reward comes after 15 seconds with the count at 0.
    for (secondsLeft_ = times_.rewardedSeconds; secondsLeft_ > 0; --secondsLeft_) {
        if (views_.rewardedCountdown != nullptr && views_.rewardedCountdown->text() != nullptr) {
            views_.rewardedCountdown->text()->text = std::to_string(secondsLeft_);
        }
        co_await engine::WaitReal(1.0);
    }
    SetActive(views_.rewardedCountdown, false);
    SetActive(views_.rewardedDone, true);
    Notify(listener_.onRewardEarned, showingRewarded_);
}

void HouseAdNetwork::OnClickedCloseRewarded() {
    if (!IsShowingRewarded()) return;
    // Stopping the countdown before it reaches 0 is what withholds the reward, as onRewardEarned
    // is called only at its end.
    StopSequence("PlayRewarded");
    SetActive(views_.rewarded, false);
    // A finished countdown hides its text and PlayRewarded does not show it again, so it is put
    // back here for the next ad.
    SetActive(views_.rewardedCountdown, true);
    const std::string unit = std::exchange(showingRewarded_, {});
    Notify(listener_.onHidden, unit);
}

}  // namespace berrova::sdk
