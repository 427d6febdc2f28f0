#pragma once
// Push messages and local notifications. A message may carry a notification part (title and
// body) and data entries; received while the game runs, the game shows it as a local
// notification on its channel.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace berrova::sdk {

struct PushNotification {
    std::string title;
    std::string body;
};

struct PushMessage {
    std::optional<PushNotification> notification;
    std::map<std::string, std::string> data;
};

class PushMessaging {
public:
    virtual ~PushMessaging() = default;
    // Starts delivering: the device's token once, then every message as it arrives.
    virtual void Listen(std::function<void(const std::string& token)> onTokenReceived,
                        std::function<void(const PushMessage& message)> onMessageReceived) = 0;
};

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;  // 4: high
    std::string description;
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    // The device's system version as a phone's API level: channels exist from 26 on, and from 33
    // on the player grants the permission to post.
    virtual int ApiLevel() const = 0;
    virtual bool HasPostPermission() const = 0;
    virtual void RequestPostPermission() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Shows a notification now on a registered channel.
    virtual void Send(const std::string& channelId, const std::string& title, const std::string& body) = 0;
};

}  // namespace berrova::sdk
