#include "scene/play_bindings.h"

#include <cstdint>

#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "play/game_master.h"
#include "profile/local_leaderboards.h"
#include "services/ad_manager.h"

namespace berrova {
namespace {

using RankGameType = DataMaster::RankGameType;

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

// The ranked modes' boards, kept on this device (profile/local_leaderboards.h) until a game
// services provider takes them: a result goes onto the mode's local board, and showing a board
// opens the HUD's board popup with it, the latest result of the game lit.
class LocalRankBoards final : public GameServicesCalls {
public:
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
    static engine::Preferences* Store() {
        const engine::Scene* scene = engine::Scene::Current();
        return scene != nullptr ? scene->GetPreferences() : nullptr;
    }
    static void Post(RankGameType type, int64_t score) {
        if (engine::Preferences* prefs = Store()) LocalLeaderboards(*prefs).Post(type, score);
    }
    static void Show(RankGameType type) {
        engine::Preferences* prefs = Store();
        UIManager* ui = UIManager::getInstance();
        if (prefs == nullptr || ui == nullptr) return;
        const GameMaster* gm = GameMaster::getInstance();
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
        return ads != nullptr ? ads->GetAdCount() : 1;
    }
};

LiveLobby liveLobby;
LocalRankBoards localRankBoards;
LiveAds liveAds;

}  // namespace

PlayOutsideCalls LivePlayOutsideCalls() {
    PlayOutsideCalls calls;
    calls.lobby = &liveLobby;
    calls.ads = &liveAds;
    calls.services = &localRankBoards;
    return calls;
}

}  // namespace berrova
