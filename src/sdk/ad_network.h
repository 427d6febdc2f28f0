#pragma once
// The ad mediation service the game's AdManager drives: one banner, one interstitial unit and one
// rewarded unit, each named by its ad unit id. Every answer comes back through the listener, on
// the main thread, after the request returned (never from inside it).
#include <functional>
#include <string>

namespace berrova::sdk {

struct AdListener {
    std::function<void()> onInitialized;
    std::function<void(const std::string& adUnitId)> onLoaded;
    std::function<void(const std::string& adUnitId)> onLoadFailed;
    // The ad could not be put on the screen.
    std::function<void(const std::string& adUnitId)> onDisplayFailed;
    // The player closed a shown ad (with or without its reward).
    std::function<void(const std::string& adUnitId)> onHidden;
    // The player watched a rewarded ad to its end.
    std::function<void(const std::string& adUnitId)> onRewardEarned;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void SetListener(AdListener listener) = 0;
    // Starts the service with the account's key; onInitialized follows.
    virtual void Initialize(const std::string& sdkKey) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void CreateBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
};

}  // namespace berrova::sdk
