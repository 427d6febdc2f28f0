/*
 * Carries the lobby's outside calls to their live owners: the profile's popups, the game services
 * and the ads. The three adapters keep no state; they look up the owner at the time of the call,
 * so they may be handed out before any owner exists. Without an owner a call does nothing or
 * reports failure. LiveLobbyOutsideCalls returns plain pointers to the adapters, which stand at
 * namespace scope, so the caller must not delete them.
 */
#include "scene/lobby_bindings.h"

#include <functional>
#include <string>

#include "engine/scene.h"
#include "lobby/menu_manager.h"
#include "profile/game_services_manager.h"
#include "scene/profile_scene_builder.h"
#include "scene/services_screens.h"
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

// Sign-in and the cloud save through the GameServicesManager. The lobby shows its dark blocker
// itself before a save or a load; a request the manager drops (signed out, or a sign-in under
// way) takes it away again, so the lobby is never left blocked.
class LiveGameServices final : public LobbyServicesCalls {
public:
    bool Authenticated() const override {
        const GameServicesManager* services = GameServicesManager::getInstance();
        return services != nullptr && services->Authenticated();
    }
    // The listener is connected before the login starts, so an answer given during the call still
    // finds it. Without a manager, done gets false at once, before this method returns.
    void LoginGameServices(int callIndex, const std::function<void(bool isSuccess)>& done) override {
        GameServicesManager* services = GameServicesManager::getInstance();
        if (services == nullptr) {
            if (done) done(false);
            return;
        }
        services->LoginEventConnect(done);
        services->LoginGameServices(callIndex);
    }
    void BackgroundSaveState(
        const std::string& data,
        const std::function<void(const std::string& day, const std::string& time, bool isSuccess)>& done) override {
        GameServicesManager* services = GameServicesManager::getInstance();
        // On this path done is not called, so nothing in the lobby would lift the blocker later;
        // that is why it is taken away here.
        if (!IsReady(services)) {
            Unblock();
            if (services != nullptr) services->BackgroundSaveState(data, nullptr, nullptr);
            return;
        }
        // done is copied into the callback, because the reference may be gone when the answer
        // comes. It is called untested, so it must hold a function. The fourth value of the
        // manager's answer is dropped.
        services->BackgroundSaveState(
            data, [done](const std::string& day, const std::string& time, bool isSuccess, bool) { done(day, time, isSuccess); },
            [] {});
    }
    void BackgroundLoadState(const std::function<void(const std::string& data, bool isSuccess)>& done) override {
        GameServicesManager* services = GameServicesManager::getInstance();
        if (!IsReady(services)) {
            Unblock();
            if (services != nullptr) services->BackgroundLoadState(nullptr, nullptr);
            return;
        }
        services->BackgroundLoadState([done](const std::string& data, bool isSuccess) { done(data, isSuccess); }, [] {});
    }

    // Closes at most one screen per call, the sign-in before the boards, and returns whether there
    // was one to close.
    bool CloseServicesScreen() override {
        ServicesScreens* screens = engine::FindInCurrentScene<ServicesScreens>();
        if (screens == nullptr) return false;
        if (screens->IsActivedSignInPopup()) {
            screens->OnClickedSignInCancel();
        } else if (screens->IsActivedLeaderboardPopup()) {
            screens->HideLeaderboard();
        } else if (screens->IsActivedAchievementsPopup()) {
            screens->HideAchievements();
        } else {
            return false;
        }
        return true;
    }

private:
    // The null test comes first, so callers may pass the lookup's result straight in.
    static bool IsReady(const GameServicesManager* services) {
        return services != nullptr && services->Authenticated() && !services->IsAuthenticating();
    }
    static void Unblock() {
        if (MenuManager* menu = MenuManager::getInstance()) menu->SetWaitFrameBlack(false);
    }
};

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
LiveGameServices liveServices;
LiveAds liveAds;

}  // namespace

LobbyOutsideCalls LiveLobbyOutsideCalls() {
    LobbyOutsideCalls calls;
    calls.scene = &liveScene;
    calls.ads = &liveAds;
    calls.services = &liveServices;
    return calls;
}

}  // namespace berrova
