#pragma once
// The analytics part of the main scene: the outside services it reports to and hears from (a
// JSON Lines log, a push inbox folder, the desktop's notifications), each left out when not
// asked for, and the AnalyticsManager over them, started.
#include <filesystem>

namespace berrova::engine {
class Scene;
}

namespace berrova {

class AnalyticsManager;

struct AnalyticsOptions {
    std::filesystem::path log;    // the events' JSON Lines file; empty: no analytics
    std::filesystem::path inbox;  // the folder push messages are dropped into; empty: none
    bool notifications = false;   // local notifications on the desktop (or the log)
};

AnalyticsManager& BuildAnalyticsScene(engine::Scene& scene, const AnalyticsOptions& options);

}  // namespace berrova
