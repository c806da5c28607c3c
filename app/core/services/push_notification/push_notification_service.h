#pragma once

#include "core/platform/cloud_messaging.h"
#include "core/platform/desktop_notifications.h"
#include "core/platform/notification_permission.h"
#include "core/utils/secret.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcPushNotification)

// The named arguments of one message notification.
struct MessageNotification {
    QString body;
    // Not shown: the payload already carries it.
    std::optional<qint64> channelId;
    qint64 messageId = 0;
    std::optional<QString> payload;
    QString title;
};

// The device's push registration (cloud messaging) and the local desktop notifications that the bus
// raises for new messages.
class PushNotificationService {
public:
    static constexpr auto kAppName = "Velmora";
    static constexpr auto kActivatorGuid = "12345678-1234-1234-1234-1234567890ab";

    struct Dependencies {
        std::shared_ptr<CloudMessaging> cloudMessaging;
        // One service for the whole process, shared by every PushNotificationService.
        std::shared_ptr<DesktopNotifications> desktopNotifications;
        // The user's switch for notifications: nothing is shown while it is not granted.
        std::shared_ptr<NotificationPermission> permission;
        // Registers the application with Windows' notification centre (a deployment setting).
        QString appUserModelId;
    };

    explicit PushNotificationService(Dependencies dependencies);

    // Initialises the desktop notification service with the application's identity. A tap on a
    // notification opens nothing.
    QCoro::Task<> initLocalNotification();

    // Turns on automatic registration, asks for the permission, then returns the device token
    // (nothing when the service gives none). Errors of cloud messaging reach the caller: where the
    // platform has none, MissingPlatformImplementation.
    QCoro::Task<std::optional<Secret>> subscribe();
    QCoro::Task<std::optional<Secret>> getToken();
    QCoro::Task<NotificationPermissionStatus> requestPermission();

    // Shows one desktop notification whose id is the message id. Failures are logged, never thrown:
    // the bus has already gone on with its frame.
    QCoro::Task<> showMessageNotification(MessageNotification notification);

private:
    Dependencies dependencies_;
};

} // namespace velmora
