/*
 * Chooses the game services for the scene, a provider handed in, local ones built here or none,
 * and puts a GameServicesManager over them. Local services, their screens and the manager share
 * one id catalogue, so they agree on which boards and achievements exist. The settings buttons are
 * bound only if the scene already has a UIManager, so the HUD has to be built first.
 */
#include "scene/game_services_scene_builder.h"

#include "engine/scene.h"
#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "profile/game_services_manager.h"
#include "scene/services_screens.h"
#include "sdk/local_game_services.h"

namespace berrova {
namespace {

// After a sign-in for the cloud save or load, its question opens.
class LobbyContinuations final : public GameServicesContinuations {
public:
    void OpenSaveQuestion() override {
        if (MenuManager* menu = MenuManager::getInstance()) menu->ShowSaveQuestionPopup();
    }
    void OpenLoadQuestion() override {
        if (MenuManager* menu = MenuManager::getInstance()) menu->ShowLoadQuestionPopup();
    }
};

// Holds no state and has static storage, so the pointer given to each manager stays valid after
// the builder returns.
LobbyContinuations lobbyContinuations;

}  // namespace

GameServicesManager& BuildGameServicesScene(engine::Scene& scene, const GameServicesOptions& options) {
    const GameServicesIds ids = GameServicesIds::Catalogue();
    sdk::GameServices* services = options.provider;
    // A given provider wins even when enabled is false. With no provider and enabled off, services
    // stays null and the manager is built over null.
    if (services == nullptr && options.enabled) {
        sdk::LocalServicesConfig config;
        config.storeFile = options.storeFile;
        config.cloudFolder = options.cloudFolder;
        config.answerSeconds = options.answerSeconds;
        config.boardRows = ServicesScreens::kBoardRows;
        config.utcNow = options.utcNow;
        config.leaderboards.push_back(ids.leaderboardStage);
        config.leaderboards.insert(config.leaderboards.end(), ids.leaderboardRank.begin(), ids.leaderboardRank.end());
        config.achievements.assign(ids.achievement.begin(), ids.achievement.end());
        auto& local = scene.Emplace<sdk::LocalGameServices>(scene.GetSequencer(), std::move(config));
        local.SetScreens(&scene.Emplace<ServicesScreens>(scene, ids));
        services = &local;
    }
    GameServicesManager& manager = scene.Emplace<GameServicesManager>(services, ids);
    manager.SetContinuations(&lobbyContinuations);
    // The settings' boards and achievements buttons.
    if (UIManager* ui = scene.Find<UIManager>()) {
        ui->BindButton("OnClickedShowLeaderBoard", [&manager] { manager.ShowLeaderBoard(); });
        ui->BindButton("OnClickedShowAchievements", [&manager] { manager.ShowAchievements(); });
    }
    return manager;
}

}  // namespace berrova
