#pragma once
// Local notifications on the desktop: shown through the desktop's notification service
// (libnotify) where a desktop session exists, written to the log where none does. The desktop
// counts as a current phone: channels exist and posting is allowed.
#include <map>
#include <string>

#include "sdk/push_messaging.h"

namespace berrova::sdk {

class DesktopNotifications final : public LocalNotifications {
public:
    static constexpr int kDesktopApiLevel = 34;

    // `appName` names the sender in the desktop's notification list.
    explicit DesktopNotifications(std::string appName);
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    int ApiLevel() const override { return kDesktopApiLevel; }
    bool HasPostPermission() const override { return true; }
    void RequestPostPermission() override {}
    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const std::string& channelId, const std::string& title, const std::string& body) override;

private:
    std::string appName_;
    std::map<std::string, NotificationChannel> channels_;
    bool reachesDesktop_ = false;
};

}  // namespace berrova::sdk
