/*
 * Creates the requested services in the scene and hands the manager pointers to them, with null
 * standing for one that was left out. The services come first because the manager's constructor
 * takes their pointers, and Init runs last. With default options all three are null, yet the
 * manager is still built and started.
 */
#include "scene/analytics_scene_builder.h"

#include "engine/scene.h"
#include "sdk/desktop_notifications.h"
#include "sdk/inbox_messaging.h"
#include "sdk/json_lines_analytics.h"
#include "services/analytics_manager.h"

namespace berrova {

AnalyticsManager& BuildAnalyticsScene(engine::Scene& scene, const AnalyticsOptions& options) {
    sdk::AnalyticsService* analytics = nullptr;
    sdk::PushMessaging* messaging = nullptr;
    sdk::LocalNotifications* notifications = nullptr;
    if (!options.log.empty()) analytics = &scene.Emplace<sdk::JsonLinesAnalytics>(scene.GetSequencer(), options.log);
    if (!options.inbox.empty()) messaging = &scene.Emplace<sdk::InboxMessaging>(scene.GetSequencer(), options.inbox);
    if (options.notifications) notifications = &scene.Emplace<sdk::DesktopNotifications>("Berrova");
    AnalyticsManager& manager = scene.Emplace<AnalyticsManager>(analytics, messaging, notifications);
    manager.Init();
    return manager;
}

}  // namespace berrova
