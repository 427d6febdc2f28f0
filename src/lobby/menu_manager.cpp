#include "lobby/menu_manager.h"

#include "engine/scene.h"

namespace berrova {

MenuManager* MenuManager::getInstance() {
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->Find<MenuManager>() : nullptr;
}

void MenuManager::OnClickStageEndButton() {
    if (!returnFromPlay_ || isReturning_) return;
    isReturning_ = true;
    returnFromPlay_();
    isReturning_ = false;
}

}  // namespace berrova
