#include "lobby/menu_manager.h"

#include "engine/scene.h"

namespace berrova {

MenuManager* MenuManager::getInstance() {
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->Find<MenuManager>() : nullptr;
}

void MenuManager::OnClickStageEndButton() { HandOver(returnFromPlay_); }

void MenuManager::ShowReviewPopup() { HandOver(goOnFromPlay_); }

void MenuManager::HandOver(const std::function<void()>& action) {
    if (!action || isHandingOver_) return;
    isHandingOver_ = true;
    action();
    isHandingOver_ = false;
}

}  // namespace berrova
