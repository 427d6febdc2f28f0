#include "scene/lobby_bindings.h"

#include "scene/profile_scene_builder.h"
#include "services/ad_manager.h"

namespace berrova {
namespace {

class LiveLobbyScene final : public LobbySceneCalls {
public:
    void ShowWelcomeGift() override {
        if (ProfileScene* popups = ProfileScene::getInstance()) popups->ShowWelcomeGift();
    }
    void ApplyLanguage() override {
        if (ProfileScene* popups = ProfileScene::getInstance()) popups->ApplyLanguage();
    }
};

// The desktop has no game services yet: nobody is signed in, and a sign-in, a save or a load
// fails at once, which the lobby shows with its error popup.
class NoGameServices final : public LobbyServicesCalls {};

class LiveAds final : public LobbyAdCalls {
public:
    void ShowBannerAD() override {
        if (AdManager* ads = AdManager::getInstance()) ads->ShowBannerAd();
    }
    void ShowInterstitialRankAD() override {
        if (AdManager* ads = AdManager::getInstance()) ads->ShowInterstitialRankAD();
    }
};

LiveLobbyScene liveScene;
NoGameServices noServices;
LiveAds liveAds;

}  // namespace

LobbyOutsideCalls LiveLobbyOutsideCalls() {
    LobbyOutsideCalls calls;
    calls.scene = &liveScene;
    calls.ads = &liveAds;
    calls.services = &noServices;
    return calls;
}

}  // namespace berrova
