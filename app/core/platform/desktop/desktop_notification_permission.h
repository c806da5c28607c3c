#pragma once

#include "core/platform/notification_permission.h"

#include <QLoggingCategory>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcNotificationPermission)

// The desktop grants notifications to every application: the only switch is the user's own, the
// preference "notification_enabled". So the permission is granted unless the user turned
// notifications off there, a request is answered by turning them back on (the user has just
// pressed Allow in the application's own prompt; there is no system prompt), and there is no
// system settings page to open.
class DesktopNotificationPermission final : public NotificationPermission {
public:
    QCoro::Task<NotificationPermissionStatus> notificationPermissionStatus() override;
    QCoro::Task<NotificationPermissionStatus> requestNotificationPermission() override;

    // Opens nothing: logs that this desktop has no such page and completes with false.
    QCoro::Task<bool> openAppSettings() override;
};

} // namespace velmora
