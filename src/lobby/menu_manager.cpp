#include "lobby/menu_manager.h"

#include "engine/scene.h"

namespace berrova {

MenuManager* MenuManager::getInstance() { return engine::FindInCurrentScene<MenuManager>(); }

void MenuManager::OnClickStageEndButton() { HandOver(returnFromPlay_); }

void MenuManager::ShowReviewPopup() { HandOver(goOnFromPlay_); }

void MenuManager::HandOver(const std::function<void()>& action) {
    if (!action || isHandingOver_) return;
    isHandingOver_ = true;
    action();
    isHandingOver_ = false;
}

}  // namespace berrova
