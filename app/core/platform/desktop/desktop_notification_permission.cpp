/*
 * Answers permission questions from a single stored preference instead of asking the system. A
 * status query reads the flag and a request writes it as true, so a successful request also
 * changes what later queries find. The coroutines never suspend: they finish within the call.
 */
#include "core/platform/desktop/desktop_notification_permission.h"

#include "core/common/providers/preferences.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcNotificationPermission, "velmora.platform.notification_permission")

QCoro::Task<NotificationPermissionStatus> DesktopNotificationPermission::notificationPermissionStatus()
{
    // Only a stored "off" is the user's refusal; an absent or unreadable value is not.
    const auto enabled = Preferences::open()->flag(preference_keys::notificationEnabled);
    // Three things must hold for a denial: the read succeeded, a value is stored, and that value
    // is false.
    const bool turnedOff = enabled && enabled->has_value() && !**enabled;
    co_return turnedOff ? NotificationPermissionStatus::Denied : NotificationPermissionStatus::Granted;
}

QCoro::Task<NotificationPermissionStatus> DesktopNotificationPermission::requestNotificationPermission()
{
    // When the write fails, a stored "off" may still stand, so the answer is Denied rather than a
    // grant that the next status query would contradict.
    if (const auto saved = Preferences::open()->setFlag(preference_keys::notificationEnabled, true); !saved) {
        qCWarning(lcNotificationPermission).noquote()
            << "[NotificationPermission] Notifications could not be turned back on: " + saved.error().message;
        co_return NotificationPermissionStatus::Denied;
    }
    co_return NotificationPermissionStatus::Granted;
}

QCoro::Task<bool> DesktopNotificationPermission::openAppSettings()
{
    qCInfo(lcNotificationPermission).noquote()
        << "[NotificationPermission] This desktop has no settings page for the application's notifications";
    co_return false;
}

} // namespace velmora
