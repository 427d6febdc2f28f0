/*
 * Connects the play code's calls to the outside (lobby, ads, game services) with the managers that
 * carry them out. LivePlayOutsideCalls fills a struct with pointers to three file-level adapter
 * objects, and play then calls through their interfaces. The adapters hold no state: each call
 * looks up its manager at that moment, so the bindings can be handed out before a manager exists
 * and hold no stale pointer after one is gone. A call whose manager is absent does nothing or
 * returns a fixed value. Ranked results take a longer path, through the device's own boards as
 * well as the game services.
 */
#include "scene/play_bindings.h"

#include <cstdint>

#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "play/game_master.h"
#include "profile/game_services_manager.h"
#include "profile/local_leaderboards.h"
#include "services/ad_manager.h"

namespace berrova {
namespace {

using RankGameType = DataMaster::RankGameType;

// Forwards to the MenuManager of the moment. With no menu, debugMode reads as false and the other
// calls are dropped without a report to the caller.
class LiveLobby final : public LobbyCalls {
public:
    bool debugMode() const override {
        const MenuManager* menu = MenuManager::getInstance();
        return menu != nullptr && menu->debugMode;
    }
    void SetOptionMusicButtonSprite() override {
        if (MenuManager* menu = MenuManager::getInstance()) menu->SetOptionMusicButtonSprite();
    }
    void SetOptionSEButtonSprite() override {
        if (MenuManager* menu = MenuManager::getInstance()) menu->SetOptionSEButtonSprite();
    }
    void OnClickStageEndButton() override {
        if (MenuManager* menu = MenuManager::getInstance()) menu->OnClickStageEndButton();
    }
    void ShowReviewPopup() override {
        if (MenuManager* menu = MenuManager::getInstance()) menu->ShowReviewPopup();
    }
};

// The game services of play: achievements and the stage board go to the GameServicesManager. A
// ranked result goes onto the mode's board this device keeps (profile/local_leaderboards.h, its
// store keys kept) and to the game services' board; showing a mode's board opens the game
// services' own (signing in first), or, without game services, the HUD's board popup with the
// device's board, the latest result of the game lit.
class LiveGameServices final : public GameServicesCalls {
public:
    void OnUnlockAchievement(int index) override {
        if (GameServicesManager* services = GameServicesManager::getInstance()) services->OnUnlockAchievement(index);
    }
    void AddScoreToLeaderBoardStage(int64_t score) override {
        if (GameServicesManager* services = GameServicesManager::getInstance()) {
            services->AddScoreToLeaderBoardStage(score);
        }
    }
    void AddScoreToLeaderBoardRankTurnScore(int64_t score) override { Post(RankGameType::TurnScore, score); }
    void AddScoreToLeaderBoardRankTurnLink(int64_t score) override { Post(RankGameType::TurnLink, score); }
    void AddScoreToLeaderBoardRankTimeScore(int64_t score) override { Post(RankGameType::TimeScore, score); }
    void AddScoreToLeaderBoardRankTimeLink(int64_t score) override { Post(RankGameType::TimeLink, score); }
    void AddScoreToLeaderBoardRankCombo(int64_t score) override { Post(RankGameType::Combo, score); }
    void AddScoreToLeaderBoardRankTurnDrop(int64_t score) override { Post(RankGameType::TurnDrop, score); }
    void AddScoreToLeaderBoardRankTimeDrop(int64_t score) override { Post(RankGameType::TimeDrop, score); }
    void ShowLeaderBoardRankTurnScore() override { Show(RankGameType::TurnScore); }
    void ShowLeaderBoardRankTurnLink() override { Show(RankGameType::TurnLink); }
    void ShowLeaderBoardRankTimeScore() override { Show(RankGameType::TimeScore); }
    void ShowLeaderBoardRankTimeLink() override { Show(RankGameType::TimeLink); }
    void ShowLeaderBoardRankCombo() override { Show(RankGameType::Combo); }
    void ShowLeaderBoardRankTurnDrop() override { Show(RankGameType::TurnDrop); }
    void ShowLeaderBoardRankTimeDrop() override { Show(RankGameType::TimeDrop); }

private:
    // The store belongs to the current scene, so it is fetched anew for each use rather than kept.
    // Null when no scene is current or the scene has no preferences; both callers check for it.
    static engine::Preferences* Store() {
        const engine::Scene* scene = engine::Scene::Current();
        return scene != nullptr ? scene->GetPreferences() : nullptr;
    }
    // The two posts are independent: a missing store does not hold back the services, and missing
    // services do not hold back the device's board. The local post comes without asking
    // HasServices, so the board that Show falls back on also has the results made while services
    // were available.
    static void Post(RankGameType type, int64_t score) {
        if (engine::Preferences* prefs = Store()) LocalLeaderboards(*prefs).Post(type, score);
        if (GameServicesManager* services = GameServicesManager::getInstance()) {
            services->AddScoreToLeaderBoardRank(type, score);
        }
    }
    static void Show(RankGameType type) {
        // Having a manager is not enough: without HasServices the call must go on to the local
        // board below.
        if (GameServicesManager* services = GameServicesManager::getInstance(); services && services->HasServices()) {
            services->ShowLeaderBoardRank(type);
            return;
        }
        engine::Preferences* prefs = Store();
        UIManager* ui = UIManager::getInstance();
        if (prefs == nullptr || ui == nullptr) return;
        const GameMaster* gm = GameMaster::getInstance();
        // The mode must match, since the last result may belong to another board. If a TurnScore
        // game ended with 5000 and its result is shown, opening TurnScore passes 5000, while
        // opening TimeScore passes -1, for no result to light.
        const bool isLatestKnown = gm != nullptr && gm->rankGameType == type && gm->ranked.result.isShown;
        ui->ShowRankBoardUI(type, LocalLeaderboards(*prefs).Board(type), isLatestKnown ? gm->ranked.result.value : -1);
    }
};

class LiveAds final : public AdCalls {
public:
    void OnFinishedRewardAd() override {
        if (AdManager* ads = AdManager::getInstance()) ads->OnFinishedRewardAd();
    }
    void ShowInterstitialAd() override {
        if (AdManager* ads = AdManager::getInstance()) ads->ShowInterstitialAd();
    }
    void ShowInterstitialRankAD() override {
        if (AdManager* ads = AdManager::getInstance()) ads->ShowInterstitialRankAD();
    }
    int GetAdCount() const override {
        const AdManager* ads = AdManager::getInstance();
        // Without an AdManager the caller gets 1, not 0, and cannot tell this from a real count of
        // 1.
        return ads != nullptr ? ads->GetAdCount() : 1;
    }
};

// These live until the program ends, so the raw pointers handed out below stay valid across scene
// changes. Receivers share them and must not delete them.
LiveLobby liveLobby;
LiveGameServices liveServices;
LiveAds liveAds;

}  // namespace

PlayOutsideCalls LivePlayOutsideCalls() {
    PlayOutsideCalls calls;
    calls.lobby = &liveLobby;
    calls.ads = &liveAds;
    calls.services = &liveServices;
    return calls;
}

}  // namespace berrova
