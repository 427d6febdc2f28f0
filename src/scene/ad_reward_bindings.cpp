/*
 * Forwards the effects of a watched ad to whichever game, HUD and popup controllers exist at the
 * moment of the call. Each entry fetches its controller anew and does nothing when it gets null,
 * so the table can be called even when no stage is open.
 */
#include "scene/ad_reward_bindings.h"

#include "hud/ui_manager.h"
#include "play/game_master.h"
#include "scene/profile_scene_builder.h"
#include "services/ad_manager.h"

namespace berrova {
namespace {

class LiveAdRewards final : public AdRewardCalls {
public:
    bool HasPlayController() const override { return GameMaster::getInstance() != nullptr; }
    void ContinueGame() override {
        if (GameMaster* game = GameMaster::getInstance()) game->Continue(true);
    }
    void AddGameLimiter() override {
        // The game and the HUD are checked separately: the HUD's press still runs without a game,
        // and follows the game's call when both exist.
        if (GameMaster* game = GameMaster::getInstance()) game->AddGameLimiter();
        if (UIManager* ui = UIManager::getInstance()) ui->OnClickedMoreTurnButton();
    }
    void AddGetFeverCoin(int num) override {
        if (UIManager* ui = UIManager::getInstance()) ui->AddGetFeverCoin(num);
    }
    void SetItemCountText(DataMaster::ItemType type, int count) override {
        if (UIManager* ui = UIManager::getInstance()) ui->SetItemCountText(type, count);
    }
    void PressGoldAdButtons() override {
        UIManager* ui = UIManager::getInstance();
        if (ui == nullptr) return;
        ui->OnClickedClearGoldButton();
        ui->OnClickedClearRankGoldButton();
        ui->OnClickedFailGoldButton();
    }
    void ShowNoVideoNotice() override {
        if (ProfileScene* popups = ProfileScene::getInstance()) popups->ShowNoVideoNotice();
    }
};

LiveAdRewards liveRewards;

}  // namespace

AdRewardCalls& LiveAdRewardCalls() { return liveRewards; }

}  // namespace berrova
