/*
 * Passes push registration to cloud messaging and message notifications to the desktop service,
 * adding the order of steps and the handling of failures. Each coroutine first copies the shared
 * pointers it needs into its own frame, so a suspended call does not depend on this object's
 * lifetime. Messaging errors travel to the caller, while showMessageNotification() ends them in
 * the log.
 */
#include "core/services/push_notification/push_notification_service.h"

#include <exception>

namespace velmora {

Q_LOGGING_CATEGORY(lcPushNotification, "velmora.push_notification")

PushNotificationService::PushNotificationService(Dependencies dependencies) : dependencies_(std::move(dependencies))
{
}

QCoro::Task<> PushNotificationService::initLocalNotification()
{
    const std::shared_ptr<DesktopNotifications> notifications = dependencies_.desktopNotifications;
    DesktopNotificationIdentity identity{.appName = QString::fromLatin1(kAppName),
                                         .appUserModelId = dependencies_.appUserModelId,
                                         .activatorGuid = QString::fromLatin1(kActivatorGuid)};
    co_await notifications->initialise(std::move(identity));
}

QCoro::Task<std::optional<Secret>> PushNotificationService::subscribe()
{
    const std::shared_ptr<CloudMessaging> messaging = dependencies_.cloudMessaging;
    // Each step is awaited before the next, so the token is requested only after automatic
    // registration and the permission request have finished. An exception in either leaves without
    // a token.
    co_await messaging->setAutoInitEnabled(true);
    // A refusal does not stop the subscription: whatever token the service gives is returned.
    co_await messaging->requestPermission();
    co_return co_await messaging->getToken();
}

QCoro::Task<std::optional<Secret>> PushNotificationService::getToken()
{
    const std::shared_ptr<CloudMessaging> messaging = dependencies_.cloudMessaging;
    co_return co_await messaging->getToken();
}

QCoro::Task<NotificationPermissionStatus> PushNotificationService::requestPermission()
{
    const std::shared_ptr<CloudMessaging> messaging = dependencies_.cloudMessaging;
    co_return co_await messaging->requestPermission();
}

QCoro::Task<> PushNotificationService::showMessageNotification(MessageNotification notification)
{
    // Held here: the services must outlive the call even when this object does not.
    const std::shared_ptr<NotificationPermission> permission = dependencies_.permission;
    const std::shared_ptr<DesktopNotifications> notifications = dependencies_.desktopNotifications;
    // The block covers the status query as well as the display, so a failure of either ends in the
    // same warning.
    try {
        // The status is asked anew for each message, so a changed permission counts from the next
        // message on.
        if (co_await permission->notificationPermissionStatus() != NotificationPermissionStatus::Granted) {
            qCDebug(lcPushNotification).noquote()
                << "[PushNotificationService] Notifications are turned off: message" << notification.messageId
                << "not shown";
            co_return;
        }
        // Title, body and payload are moved out, but the message id is a plain number and stays
        // readable for the warning in the catch block.
        DesktopNotification shown{.id = notification.messageId,
                                  .title = std::move(notification.title),
                                  .body = std::move(notification.body),
                                  .payload = std::move(notification.payload)};
        co_await notifications->show(std::move(shown));
    } catch (const std::exception& e) {
        qCWarning(lcPushNotification).noquote()
            << "[PushNotificationService] ❌ Notification of message" << notification.messageId
            << "not shown:" << QString::fromUtf8(e.what());
    }
}

} // namespace velmora
