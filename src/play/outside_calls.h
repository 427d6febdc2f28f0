#pragma once
// What play asks of controllers that sit above it or behind the outside SDKs: the lobby, the ads
// and the game services. Each owner gets one interface here, its operations named as on the
// owner; the defaults do nothing (or answer "no"), which is what the game does while that owner
// is absent. The scene binds the live controllers (scene/play_bindings.h).
#include <cstdint>

namespace berrova {

// The lobby (MenuManager).
class LobbyCalls {
public:
    virtual ~LobbyCalls() = default;
    // The developer switch set with the scene: stages start without their lessons.
    virtual bool debugMode() const { return false; }
    // Refresh the option buttons of the music and sound switches.
    virtual void SetOptionMusicButtonSprite() {}
    virtual void SetOptionSEButtonSprite() {}
    // Back from a stage to the map.
    virtual void OnClickStageEndButton() {}
    // On after a clear: the review popup, then the next stage's information.
    virtual void ShowReviewPopup() {}
};

// Advertisements (AdManager).
class AdCalls {
public:
    virtual ~AdCalls() = default;
    // A rewarded flow has ended.
    virtual void OnFinishedRewardAd() {}
    virtual void ShowInterstitialAd() {}
    virtual void ShowInterstitialRankAD() {}
    // The interstitial gate: 0 after an interstitial was shown, so the next one is skipped.
    virtual int GetAdCount() const { return 1; }
};

// Sign-in, leaderboards and achievements (GameServicesManager).
class GameServicesCalls {
public:
    virtual ~GameServicesCalls() = default;
    virtual void OnUnlockAchievement(int /*index*/) {}
    virtual void AddScoreToLeaderBoardStage(int64_t /*score*/) {}
    virtual void AddScoreToLeaderBoardRankTurnScore(int64_t /*score*/) {}
    virtual void AddScoreToLeaderBoardRankTurnLink(int64_t /*score*/) {}
    virtual void AddScoreToLeaderBoardRankTimeScore(int64_t /*score*/) {}
    virtual void AddScoreToLeaderBoardRankTimeLink(int64_t /*score*/) {}
    virtual void AddScoreToLeaderBoardRankCombo(int64_t /*score*/) {}
    virtual void AddScoreToLeaderBoardRankTurnDrop(int64_t /*score*/) {}
    virtual void AddScoreToLeaderBoardRankTimeDrop(int64_t /*score*/) {}
    virtual void ShowLeaderBoardRankTurnScore() {}
    virtual void ShowLeaderBoardRankTurnLink() {}
    virtual void ShowLeaderBoardRankTimeScore() {}
    virtual void ShowLeaderBoardRankTimeLink() {}
    virtual void ShowLeaderBoardRankCombo() {}
    virtual void ShowLeaderBoardRankTurnDrop() {}
    virtual void ShowLeaderBoardRankTimeDrop() {}
};

// The set of outside controllers the play controller talks to. A null entry means the owner is
// absent: its calls do nothing.
struct PlayOutsideCalls {
    LobbyCalls* lobby = nullptr;
    AdCalls* ads = nullptr;
    GameServicesCalls* services = nullptr;

    // Never null: the absent owner's do-nothing stand-in when unset.
    LobbyCalls& Lobby() const;
    AdCalls& Ads() const;
    GameServicesCalls& Services() const;
};

}  // namespace berrova
