#include "scene/lobby_bindings.h"

#include "scene/profile_scene_builder.h"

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

// The desktop shows no advertisements yet.
class NoAds final : public LobbyAdCalls {};

LiveLobbyScene liveScene;
NoGameServices noServices;
NoAds noAds;

}  // namespace

LobbyOutsideCalls LiveLobbyOutsideCalls() {
    LobbyOutsideCalls calls;
    calls.scene = &liveScene;
    calls.ads = &noAds;
    calls.services = &noServices;
    return calls;
}

}  // namespace berrova
