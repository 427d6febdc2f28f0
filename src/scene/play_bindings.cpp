#include "scene/play_bindings.h"

#include "lobby/menu_manager.h"

namespace berrova {
namespace {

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

LiveLobby liveLobby;

}  // namespace

PlayOutsideCalls LivePlayOutsideCalls() {
    PlayOutsideCalls calls;
    calls.lobby = &liveLobby;
    return calls;
}

}  // namespace berrova
