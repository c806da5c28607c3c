#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace velmora {

// Who the notifications come from. Only the name is used on Linux; the other two register the
// application with Windows' notification centre.
struct DesktopNotificationIdentity {
    QString appName;
    QString appUserModelId;
    QString activatorGuid;
};

// One notification, shown as plain text. Showing one with the id of a notification already shown
// replaces it.
struct DesktopNotification {
    qint64 id = 0;
    QString title;
    QString body;
    // Carried with the notification for the tap handler; never shown.
    std::optional<QString> payload;
};

// The operating system's notification service. Each call may throw std::exception when the service
// fails or is absent.
class DesktopNotifications {
public:
    virtual ~DesktopNotifications() = default;

    virtual QCoro::Task<> initialise(DesktopNotificationIdentity identity) = 0;

    virtual QCoro::Task<> show(DesktopNotification notification) = 0;
};

} // namespace velmora
