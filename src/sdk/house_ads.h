#pragma once
// Our own ad network for the desktop: house ads drawn in the game's window. An interstitial is a
// full-screen panel whose close tab appears after a few seconds; a rewarded ad is a panel with a
// countdown that earns its reward only when it reaches zero, and a close tab that is there from
// the start (closing early earns nothing); the banner is a strip along the top edge. Loads
// answer after a short wait; a test can make them fail.
#include <map>
#include <string>

#include "engine/sequence.h"
#include "sdk/ad_network.h"

namespace berrova::engine {
class SceneObject;
}

namespace berrova::sdk {

// The objects the panels are drawn with; any may be null (that part then does nothing).
struct HouseAdViews {
    engine::SceneObject* interstitial = nullptr;       // the full-screen panel
    engine::SceneObject* interstitialClose = nullptr;  // its close tab, shown after a wait
    engine::SceneObject* rewarded = nullptr;           // the full-screen panel
    engine::SceneObject* rewardedCountdown = nullptr;  // text: the seconds left
    engine::SceneObject* rewardedDone = nullptr;       // the mark shown once the reward is earned
    engine::SceneObject* banner = nullptr;             // the strip at the top
};

struct HouseAdTimes {
    double answerSeconds = 0.5;  // real seconds until a start or a load answers
    double interstitialCloseSeconds = 3.0;
    int rewardedSeconds = 15;  // the countdown of a rewarded ad
};

class HouseAdNetwork final : public AdNetwork, public engine::SequenceOwner {
public:
    explicit HouseAdNetwork(engine::Sequencer& sequencer, HouseAdTimes times = {});

    void SetViews(const HouseAdViews& views);
    // Every later load fails (true) or succeeds again (false).
    void SetFailLoads(bool fail) { failLoads_ = fail; }

    void SetListener(AdListener listener) override { listener_ = std::move(listener); }
    void Initialize(const std::string& sdkKey) override;
    bool IsInitialized() const override { return initialized_; }
    void CreateBanner(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowInterstitial(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override;

    // The close tab of the panel on screen.
    void OnClickedCloseInterstitial();
    void OnClickedCloseRewarded();

    bool IsShowingInterstitial() const { return !showingInterstitial_.empty(); }
    bool IsShowingRewarded() const { return !showingRewarded_.empty(); }
    bool IsShowingBanner() const;
    // Seconds left on the rewarded countdown shown (0 once earned).
    int RewardedSecondsLeft() const { return secondsLeft_; }

private:
    void Load(const std::string& adUnitId);
    bool IsReady(const std::string& adUnitId) const;
    // Takes the unit's loaded ad for the screen; false, with the display failure answered a moment
    // later, when none is loaded, another ad shows or there is no panel to draw it on.
    bool TakeReadyAd(const std::string& adUnitId, const engine::SceneObject* panel);
    bool IsAnyShowing() const { return IsShowingInterstitial() || IsShowingRewarded(); }
    engine::Sequence PlayAnswer(std::function<void()> answer);
    engine::Sequence PlayInterstitial();
    engine::Sequence PlayRewarded();

    HouseAdTimes times_;
    HouseAdViews views_;
    AdListener listener_;
    bool initialized_ = false;
    bool starting_ = false;
    bool failLoads_ = false;
    std::string bannerUnit_;
    std::map<std::string, bool> ready_;  // by ad unit id
    std::string showingInterstitial_;    // the unit on screen, or empty
    std::string showingRewarded_;
    int secondsLeft_ = 0;
};

}  // namespace berrova::sdk
