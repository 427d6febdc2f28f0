#include "services/analytics_manager.h"

#include "engine/scene.h"

namespace berrova {

AnalyticsManager* AnalyticsManager::getInstance() { return engine::FindInCurrentScene<AnalyticsManager>(); }

}  // namespace berrova
