#pragma once
// What the profile and its popups ask of controllers that sit above it (the HUD,
// the lobby, play, ads, sound). Each owner gets one interface here, its operations
// named as on the owner; the defaults do nothing (or answer "no"), which is what
// the game does while that owner is absent. The scene binds the real controllers.
#include "definitions/data_master.h"

namespace berrova {

// The play HUD and its popups (UIManager).
class UIManagerCalls {
public:
    virtual ~UIManagerCalls() = default;
    // Coins gathered in the stage, shown on the result popup.
    virtual void AddGetFeverCoin(int /*num*/) {}
    // Stock shown on an item button of the bottom bar.
    virtual void SetItemCountText(DataMaster::ItemType /*type*/, int /*count*/) {}
    // The dark overlay over the field.
    virtual void SetActiveBlackFrame(bool /*isOn*/) {}
    virtual bool IsActivedClearPopup() const { return false; }
    virtual bool IsActivedContinuePopup() const { return false; }
    virtual bool IsActivedGameOverPopup() const { return false; }
    virtual bool IsActivedRankClearPopup() const { return false; }
    virtual bool IsActivedRankContinuePopup() const { return false; }
};

// The lobby (MenuManager).
class MenuManagerCalls {
public:
    virtual ~MenuManagerCalls() = default;
    // The developer switch of the scene configuration.
    virtual bool debugMode() const { return false; }
    // The result popup titled "Treasure Box" saying there are not enough stars.
    virtual void ShowStarRewardFailPopup() {}
    // The stage information popup.
    virtual bool IsActivedInfoPopup() const { return false; }
};

// The play controller (GameMaster).
class GameMasterCalls {
public:
    virtual ~GameMasterCalls() = default;
    virtual void SetGamePlayable(bool /*isOn*/) {}
};

// Advertisements (AdManager).
class AdManagerCalls {
public:
    virtual ~AdManagerCalls() = default;
    virtual void SetAdRequestType(DataMaster::AdRequestType /*type*/) {}
    virtual void ShowRewardAD() {}
    virtual void HideBannerAD() {}
    virtual void SetRemoveAds(bool /*isOn*/) {}
};

// Music and sound effects (AudioManager).
class AudioManagerCalls {
public:
    virtual ~AudioManagerCalls() = default;
    // The popup sound.
    virtual void PlayRankPopupOpenSE() {}
    virtual void PlayGiftBoxInSE() {}
    virtual void PlayGiftBoxOpenSE() {}
    virtual void PlayGetGoldSE() {}
};

// The set of outside controllers one profile talks to. A null entry means the
// owner is absent: its calls do nothing.
struct OutsideCalls {
    UIManagerCalls* ui = nullptr;
    MenuManagerCalls* menu = nullptr;
    GameMasterCalls* game = nullptr;
    AdManagerCalls* ads = nullptr;
    AudioManagerCalls* audio = nullptr;

    // Never null: the absent owner's do-nothing stand-in when unset.
    UIManagerCalls& Ui() const;
    MenuManagerCalls& Menu() const;
    GameMasterCalls& Game() const;
    AdManagerCalls& Ads() const;
    AudioManagerCalls& Audio() const;
};

}  // namespace berrova
