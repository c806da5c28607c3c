#pragma once

#include "core/platform/desktop_notifications.h"

#include <QDBusConnection>
#include <QLoggingCategory>

#include <optional>
#include <unordered_map>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcDesktopNotifications)

// Desktop notifications on Linux: the freedesktop notification service (org.freedesktop.Notifications)
// on the session bus.
//
// The service gives each notification an id of its own, so the application's id (the message id) is
// mapped to it: showing the same id again replaces that notification. Title and body are shown as
// plain text: where the service reads markup in bodies, the body is escaped. No action is offered, so
// a click only dismisses the notification.
class FreedesktopNotifications final : public DesktopNotifications {
public:
    explicit FreedesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus());

    // Keeps the application name and asks the service what it does with bodies.
    QCoro::Task<> initialise(DesktopNotificationIdentity identity) override;

    // Throws std::runtime_error when the service is absent or refuses the notification.
    QCoro::Task<> show(DesktopNotification notification) override;

private:
    QCoro::Task<bool> readsBodyMarkup();

    QDBusConnection bus_;
    QString appName_;
    std::optional<bool> bodyMarkup_;
    // Application id -> the service's id of the notification shown for it.
    std::unordered_map<qint64, uint> shown_;
};

} // namespace velmora
