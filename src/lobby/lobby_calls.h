#pragma once
// What the lobby asks of what sits above it (the scene's own popups) or behind the outside SDKs
// (game services, ads). Each owner gets one interface here; the defaults do nothing (or answer
// "no" or "failed"), which is what the game does while that owner is absent. The scene binds the
// live ones (scene/lobby_bindings.h).
#include <functional>
#include <string>

namespace berrova {

// The profile's popups that the scene builds above the lobby.
class LobbySceneCalls {
public:
    virtual ~LobbySceneCalls() = default;
    // The note over the map that shows the welcome gift for a few seconds.
    virtual void ShowWelcomeGift() {}
    // Writes the captions of those popups in the player's language.
    virtual void ApplyLanguage() {}
};

// Advertisements (AdManager).
class LobbyAdCalls {
public:
    virtual ~LobbyAdCalls() = default;
    virtual void ShowBannerAD() {}
    virtual void ShowInterstitialRankAD() {}
};

// Sign-in and the cloud save (GameServicesManager). Every answer comes through the callback given
// with the request, on the main thread, possibly at once.
class LobbyServicesCalls {
public:
    virtual ~LobbyServicesCalls() = default;
    virtual bool Authenticated() const { return false; }
    // A service that answers later keeps a copy of the callback it was given.
    // Signs the player in; `done` hears whether it worked.
    virtual void LoginGameServices(int /*callIndex*/, const std::function<void(bool isSuccess)>& done) {
        if (done) done(false);
    }
    // Writes the saved game; `done` hears the day and time of the save (empty on failure).
    virtual void BackgroundSaveState(const std::string& /*data*/,
                                     const std::function<void(const std::string& day, const std::string& time, bool isSuccess)>& done) {
        if (done) done({}, {}, false);
    }
    // Reads the saved game; `done` hears its text.
    virtual void BackgroundLoadState(const std::function<void(const std::string& data, bool isSuccess)>& done) {
        if (done) done({}, false);
    }
    // Closes the game services' own screen when one shows over everything (the name question is
    // cancelled); false when none shows.
    virtual bool CloseServicesScreen() { return false; }
};

// The set of outside owners the lobby talks to. A null entry means the owner is absent.
struct LobbyOutsideCalls {
    LobbySceneCalls* scene = nullptr;
    LobbyAdCalls* ads = nullptr;
    LobbyServicesCalls* services = nullptr;

    // Never null: the absent owner's stand-in when unset.
    LobbySceneCalls& Scene() const;
    LobbyAdCalls& Ads() const;
    LobbyServicesCalls& Services() const;
};

}  // namespace berrova
