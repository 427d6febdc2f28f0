#pragma once
// Advertisements: the banner along the top, interstitials between stages (every second chance
// shows one) and rewarded ads the player chooses to watch, whose reward depends on the purpose
// the caller set before asking (AdRequestType). Loads that fail are retried after 2, 4, 8 ... 64
// seconds. The ad network is an outside service (sdk/ad_network.h); without one, a rewarded ad
// asked for tells the player that no video can be shown.
#include <string>

#include "definitions/data_master.h"
#include "engine/sequence.h"

namespace berrova::sdk {
class AdNetwork;
}

namespace berrova {

// What a reward changes above this layer: the running stage and its HUD, and the notice popup.
// The defaults do nothing, as when no stage is in play.
class AdRewardCalls {
public:
    virtual ~AdRewardCalls() = default;
    // A play controller exists (a stage is set up, in play or on its result).
    virtual bool HasPlayController() const { return false; }
    // Continues the lost stage.
    virtual void ContinueGame() {}
    // Five more turns or fifteen more seconds, and the offer closes.
    virtual void AddGameLimiter() {}
    // The HUD's coin counter of the stage.
    virtual void AddGetFeverCoin(int /*num*/) {}
    virtual void SetItemCountText(DataMaster::ItemType /*type*/, int /*count*/) {}
    // The gold-video buttons of the results show as used.
    virtual void PressGoldAdButtons() {}
    // The notice that no video can be shown.
    virtual void ShowNoVideoNotice() {}
};

// The account's configuration of the ad network.
struct AdUnits {
    std::string sdkKey;
    std::string banner;
    std::string interstitial;
    std::string rewarded;
};

class AdManager : public engine::SequenceOwner {
public:
    // `network` may be null (ads off); it must outlive the manager.
    AdManager(engine::Sequencer& sequencer, sdk::AdNetwork* network, AdUnits units);
    ~AdManager() override;

    // The live instance of the current scene, or null.
    static AdManager* getInstance();

    // Null puts back the stand-in that does nothing.
    void SetRewardCalls(AdRewardCalls* calls);

    // When the scene starts: starts the network; the ads load once it answers.
    void Init();

    void ShowBannerAd();
    void HideBannerAD();
    void HideAllAds();
    void ShowInterstitialAd();
    void ShowInterstitialRankAD();
    void ShowRewardAD();

    void SetAdRequestType(DataMaster::AdRequestType type) { adRequestType = type; }
    DataMaster::AdRequestType AdRequestType() const { return adRequestType; }
    void SetRemoveAds(bool isOn) { isRemovedAds = isOn; }
    bool IsRemovedAds() const { return isRemovedAds; }
    int GetAdCount() const { return adCount; }
    void AddAdCount() { ++adCount; }
    void InitAdCount() { adCount = 0; }
    int RetryAttemptInterstitial() const { return retryAttemptInterstitial; }
    int RetryAttemptRewarded() const { return retryAttemptRewarded; }

    // After a rewarded flow: the ad confirmation closes, the results' gold-video buttons show as
    // used.
    void OnFinishedRewardAd();

    // Seconds until a kind's next load after `failures` failures in a row.
    static double RetryDelay(int failures);

private:
    bool EnsureInitialized();
    void OnInitialized();
    void OnLoaded(const std::string& unit);
    void OnLoadFailed(const std::string& unit);
    void OnHidden(const std::string& unit);
    void OnRewardEarned(const std::string& unit);
    void LoadInterstitial();
    // Shows the loaded interstitial (the next ordinary one is then skipped), or loads one.
    void ShowReadyInterstitial();
    void LoadRewarded();
    void GiveReward(DataMaster::AdRequestType type);
    engine::Sequence PlayRetry(bool interstitial, double seconds);
    engine::Sequence PlayGoldReward(int value);

    sdk::AdNetwork* network_;
    AdUnits units_;
    AdRewardCalls absentCalls_;
    AdRewardCalls* calls_ = &absentCalls_;

    int adCount = 1;
    int retryAttemptInterstitial = 0;
    int retryAttemptRewarded = 0;
    DataMaster::AdRequestType adRequestType = DataMaster::AdRequestType::End;
    bool isRemovedAds = false;
};

}  // namespace berrova
