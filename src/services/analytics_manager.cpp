#include "services/analytics_manager.h"

#include "engine/scene.h"

namespace berrova {

AnalyticsManager* AnalyticsManager::getInstance() {
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->Find<AnalyticsManager>() : nullptr;
}

}  // namespace berrova
