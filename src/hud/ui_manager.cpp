#include "hud/ui_manager.h"

#include "engine/scene.h"

namespace berrova {

UIManager* UIManager::getInstance() {
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->Find<UIManager>() : nullptr;
}

void UIManager::Init() {
    // The HUD of a fresh stage or mission step shows no grade, combo or popup.
    lastChainEffect = KillEffectType::End;
    comboShown = 0;
    isPausePopup = false;
    isGameOverPopup = false;
    isContinuePopup = false;
    isTipPopup = false;
    isClearPopup = false;
    isDailyFirstPopup = false;
}

void UIManager::DestroyManager() { Init(); }

}  // namespace berrova
