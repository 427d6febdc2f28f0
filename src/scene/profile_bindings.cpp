/*
 * Passes the calls the profile makes to the HUD, lobby, adverts, play controller and sound on to
 * whichever manager exists at that moment. Five small adapter classes implement the call
 * interfaces, one stateless object of each lives at file scope, and LiveOutsideCalls collects
 * their addresses into a table that InstallProfileBindings hands to the profile. A call then goes
 * from the profile through the table to an adapter, which finds the manager and passes the
 * arguments on.
 */
#include "scene/profile_bindings.h"

#include "hud/ui_manager.h"
#include "lobby/menu_manager.h"
#include "play/game_master.h"
#include "profile/player_info_manager.h"
#include "scene/profile_scene_builder.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"

namespace berrova {
namespace {

class LiveUi final : public UIManagerCalls {
public:
    void SetItemCountText(DataMaster::ItemType type, int count) override {
        // The bottom bar numbers its item buttons in item order: Hammer is button 0.
        if (UIManager* ui = UIManager::getInstance()) ui->SetItemCountText(static_cast<int>(type), count);
    }
    void SetActiveBlackFrame(bool isOn) override {
        if (UIManager* ui = UIManager::getInstance()) ui->SetActiveBlackFrame(isOn);
    }
    bool IsActivedClearPopup() const override {
        const UIManager* ui = UIManager::getInstance();
        // The null test short-circuits, so with no HUD the popup counts as closed; the other popup
        // questions of this class are answered the same way.
        return ui != nullptr && ui->IsActivedClearPopup();
    }
    bool IsActivedContinuePopup() const override {
        const UIManager* ui = UIManager::getInstance();
        return ui != nullptr && ui->IsActivedContinuePopup();
    }
    bool IsActivedGameOverPopup() const override {
        const UIManager* ui = UIManager::getInstance();
        return ui != nullptr && ui->IsActivedGameOverPopup();
    }
    bool IsActivedRankClearPopup() const override {
        const UIManager* ui = UIManager::getInstance();
        return ui != nullptr && ui->IsActivedRankClearPopup();
    }
    bool IsActivedRankContinuePopup() const override {
        const UIManager* ui = UIManager::getInstance();
        return ui != nullptr && ui->IsActivedRankContinuePopup();
    }
    void AddGetFeverCoin(int num) override {
        if (UIManager* ui = UIManager::getInstance()) ui->AddGetFeverCoin(num);
    }
};

class LiveMenu final : public MenuManagerCalls {
public:
    bool debugMode() const override {
        const MenuManager* menu = MenuManager::getInstance();
        // The menu holds this as a field, read afresh at each call, so a change there shows at
        // once; without a menu it reads as off.
        return menu != nullptr && menu->debugMode;
    }
    void ShowStarRewardFailPopup() override {
        if (MenuManager* menu = MenuManager::getInstance()) menu->ShowStarRewardFailPopup();
    }
    bool IsActivedInfoPopup() const override {
        const MenuManager* menu = MenuManager::getInstance();
        return menu != nullptr && menu->IsActivedInfoPopup();
    }
};

class LiveAds final : public AdManagerCalls {
public:
    void SetAdRequestType(DataMaster::AdRequestType type) override {
        // The type is set in one call and the video requested in another, each with its own
        // lookup. Neither returns a result, so the caller is not told when no AdManager exists.
        if (AdManager* ads = AdManager::getInstance()) ads->SetAdRequestType(type);
    }
    void ShowRewardAD() override {
        if (AdManager* ads = AdManager::getInstance()) ads->ShowRewardAD();
    }
    void HideBannerAD() override {
        if (AdManager* ads = AdManager::getInstance()) ads->HideBannerAD();
    }
    void SetRemoveAds(bool isOn) override {
        if (AdManager* ads = AdManager::getInstance()) ads->SetRemoveAds(isOn);
    }
};

class LiveGame final : public GameMasterCalls {
public:
    void SetGamePlayable(bool isOn) override {
        if (GameMaster* game = GameMaster::getInstance()) game->SetGamePlayable(isOn);
    }
};

class LiveAudio final : public AudioManagerCalls {
public:
    void PlayRankPopupOpenSE() override {
        if (AudioManager* audio = AudioManager::getInstance()) audio->PlayRankPopupOpenSE();
    }
    void PlayGiftBoxInSE() override {
        if (AudioManager* audio = AudioManager::getInstance()) audio->PlayGiftBoxInSE();
    }
    void PlayGiftBoxOpenSE() override {
        if (AudioManager* audio = AudioManager::getInstance()) audio->PlayGiftBoxOpenSE();
    }
    void PlayGetGoldSE() override {
        if (AudioManager* audio = AudioManager::getInstance()) audio->PlayGetGoldSE();
    }
};

// These are at file scope because LiveOutsideCalls hands out their addresses; as locals they would
// be gone when it returned.
LiveUi liveUi;
LiveMenu liveMenu;
LiveGame liveGame;
LiveAudio liveAudio;
LiveAds liveAds;

}  // namespace

// Starts from a default OutsideCalls and fills in five entries. Each table returned points at the
// same five objects, so copies are interchangeable.
OutsideCalls LiveOutsideCalls() {
    OutsideCalls calls;
    calls.ui = &liveUi;
    calls.menu = &liveMenu;
    calls.game = &liveGame;
    calls.audio = &liveAudio;
    calls.ads = &liveAds;
    return calls;
}

void InstallProfileBindings(PlayerInfoManager& profile) { profile.SetOutsideCalls(LiveOutsideCalls()); }

// Replaces the installed table with a default-built one. The earlier table is not remembered, so
// installs do not nest: one uninstall undoes any number of them.
void UninstallProfileBindings(PlayerInfoManager& profile) { profile.SetOutsideCalls(OutsideCalls{}); }

}  // namespace berrova
