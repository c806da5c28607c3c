/*
 * Turns bus notices into updates of the notification box. The listener filters the socket's
 * notices and starts processNotification for the matching ones without awaiting it, so the work on
 * two notices may overlap where it suspends. Messages found in the notice go straight to the local
 * source; otherwise the repository is asked for newer ones, and its own save fills the box.
 * Outcomes are told only in debug log lines.
 */
#include "features/notification/data/services/notification_db_sync_service.h"

#include "core/common/cubits/app_socket_cubit.h"
#include "core/error/exceptions.h"
#include "core/utils/json_reading.h"
#include "features/notification/data/services/user_notification_notice.h"
#include "features/notification/data/source/local/notification_local_data_source.h"
#include "features/notification/domain/repositories/notification_repository.h"
#include "features/notification/domain/usecases/notification_use_cases.h"

#include <QLoggingCategory>
#include <QStringList>

#include <optional>
#include <vector>

namespace velmora {

Q_LOGGING_CATEGORY(lcNotificationSync, "velmora.notification.sync")

namespace {

const QString kPrefix = QStringLiteral("[NotificationDbSyncService] ");

void log(const QString& line)
{
    qCDebug(lcNotificationSync).noquote() << kPrefix + line;
}

// Ids only: a notification's subject and body are the person's own.
QString idsOf(const std::vector<Message>& messages)
{
    QStringList ids;
    for (const Message& message : messages) {
        ids.append(QString::number(message.id));
    }
    return ids.join(QStringLiteral(", "));
}

} // namespace

NotificationDbSyncService::NotificationDbSyncService(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

void NotificationDbSyncService::startListening()
{
    const bool started = listening_.start(*dependencies_.socket, this, [this](const Json& notification) {
        if (isUserNotification(notification)) {
            processNotification(notification);
        }
    });
    if (started) {
        log(QStringLiteral("Listening for notifications"));
    }
}

QCoro::Task<> NotificationDbSyncService::processNotification(Json notification)
{
    // Both pointers are copied into the coroutine before it first suspends, and nothing after a
    // suspension touches this object, so the rest can run even if the service is gone by then.
    const auto repository = dependencies_.repository;
    const auto local = dependencies_.local;
    const Json* id = json::find(notification, "id");
    // Only the presence and kind of the id are tested; its value is not used below.
    if (!id || !json::Kind<qint64>::matches(*id)) {
        log(QStringLiteral("A notice without a whole-number id is skipped"));
        co_return;
    }
    // Declared outside the try so that a payload that throws leaves it empty and takes the same
    // path to the server as one without messages.
    std::vector<Message> carried;
    try {
        carried = carriedMessages(notification);
    } catch (const std::exception& error) {
        log(QStringLiteral("The notice's messages cannot be read (%1): asking the server").arg(errorText(error)));
    }
    if (!carried.empty()) {
        // The ids are put into text first, because the next statement moves the messages away.
        const QString ids = idsOf(carried);
        const auto stored = co_await local->uploadNotifications(std::move(carried));
        log(stored ? QStringLiteral("Stored notifications ") + ids
                   : QStringLiteral("Notifications %1 not stored: %2").arg(ids, describe(stored.error())));
        co_return;
    }
    const std::vector<Message> held = co_await local->loadNotifications();
    // The list is stored highest id first, so the front is the newest: with 42, 40, 37 held, the
    // server is asked for what follows 42. An empty box gives no bound.
    const std::optional<qint64> newest = held.empty() ? std::nullopt : std::optional(held.front().id);
    const auto fetched = co_await repository->getNotifications(newest, kNotificationPageSize, std::nullopt);
    if (fetched) {
        log(QStringLiteral("Fetched notifications ") + idsOf(*fetched));
    } else {
        log(QStringLiteral("Fetching the new notifications failed: ") + describe(fetched.error()));
    }
}

} // namespace velmora
