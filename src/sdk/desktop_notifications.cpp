/*
 * Passes notifications to the desktop or, where no desktop was reached, to the log. The
 * constructor decides once which way is taken, and Send keeps to it for the object's whole life. A
 * channel must be registered before anything is sent on it.
 */
#include "sdk/desktop_notifications.h"

#include <cstdlib>
#include <utility>

#include "engine/log.h"

#ifdef BERROVA_HAVE_LIBNOTIFY
#include <libnotify/notify.h>
#endif

namespace berrova::sdk {
namespace {

// A desktop session: a display and a session bus to reach its notification service.
bool HasDesktopSession() {
    // Either display variable will do, but the bus is required; a variable holding an empty text
    // counts as unset.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const bool hasDisplay = (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
    return hasDisplay && bus != nullptr && *bus != '\0';
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::string appName) : appName_(std::move(appName)) {
#ifdef BERROVA_HAVE_LIBNOTIFY
    if (HasDesktopSession()) reachesDesktop_ = notify_init(appName_.c_str()) != 0;
#endif
}

DesktopNotifications::~DesktopNotifications() {
#ifdef BERROVA_HAVE_LIBNOTIFY
    // Pairs with a notify_init that succeeded; otherwise there is nothing to undo.
    if (reachesDesktop_) notify_uninit();
#endif
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) { channels_[channel.id] = channel; }

void DesktopNotifications::Send(const std::string& channelId, const std::string& title, const std::string& body) {
    const auto channel = channels_.find(channelId);
    if (channel == channels_.end()) {
        engine::Log().warn("notification on the unknown channel {} dropped", channelId);
        return;
    }
#ifdef BERROVA_HAVE_LIBNOTIFY
    if (reachesDesktop_) {
        NotifyNotification* note = notify_notification_new(title.c_str(), body.c_str(), nullptr);
        // Importance 4 and above is critical, 3 and below normal.
        notify_notification_set_urgency(
            note, channel->second.importance >= 4 ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
        // GLib wants this pointer null on entry and leaves the caller to free the error it puts
        // there.
        GError* error = nullptr;
        if (notify_notification_show(note, &error) == 0) {
            engine::Log().warn("notification not shown: {}", error != nullptr ? error->message : "unknown error");
            if (error != nullptr) g_error_free(error);
        }
        g_object_unref(G_OBJECT(note));
        return;
    }
#endif
    // Reached in a build without libnotify, or when the constructor could not reach the desktop.
    engine::Log().info("notification [{}] {}: {}", channelId, title, body);
}

}  // namespace berrova::sdk
