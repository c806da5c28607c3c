#pragma once

#include <QCoro/QCoroTask>

namespace velmora {

// Only Granted lets the application count on showing notifications.
enum class NotificationPermissionStatus { Granted, Denied, PermanentlyDenied };

// The operating system's permission to show the application's notifications.
// The calls may throw std::exception when the platform cannot answer; callers log and carry on.
class NotificationPermission {
public:
    virtual ~NotificationPermission() = default;

    virtual QCoro::Task<NotificationPermissionStatus> notificationPermissionStatus() = 0;

    // Asks the user through the operating system; the status that results.
    virtual QCoro::Task<NotificationPermissionStatus> requestNotificationPermission() = 0;

    // Opens the application's page in the system settings; false when this platform has none.
    virtual QCoro::Task<bool> openAppSettings() = 0;
};

} // namespace velmora
