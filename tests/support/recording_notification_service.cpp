/*
 * Stands in for the desktop's notification server by exporting its slots and signals on a bus
 * connection of its own. The constructor claims the well-known name, the slots record what
 * arrives, and the destructor gives everything back so that a later instance can claim the name
 * again.
 */
#include "recording_notification_service.h"

namespace velmora::test {

namespace {

constexpr auto kService = "org.freedesktop.Notifications";
constexpr auto kPath = "/org/freedesktop/Notifications";

// Qt returns the existing connection when a name is reused, so each instance needs a fresh one:
// "recording-notifications-1", then "-2".
QString nextConnectionName()
{
    static int made = 0;
    return QStringLiteral("recording-notifications-%1").arg(++made);
}

} // namespace

RecordingNotificationService::RecordingNotificationService(QStringList capabilities)
    : connectionName_(nextConnectionName()),
      connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_)),
      capabilities_(std::move(capabilities))
{
    // The object is exported before the name is claimed, so a client that sees the name also finds
    // the object. The chain stops at the first failure.
    registered_ = connection_.isConnected()
               && connection_.registerObject(QLatin1String(kPath), this,
                                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
               && connection_.registerService(QLatin1String(kService));
}

RecordingNotificationService::~RecordingNotificationService()
{
    connection_.unregisterService(QLatin1String(kService));
    connection_.unregisterObject(QLatin1String(kPath));
    QDBusConnection::disconnectFromBus(connectionName_);
}

QStringList RecordingNotificationService::GetCapabilities()
{
    ++capabilityQueries;
    return capabilities_;
}

uint RecordingNotificationService::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                          const QString& summary, const QString& body, const QStringList& actions,
                                          const QVariantMap& hints, int expireTimeout)
{
    // A replacement keeps the id of the notification it replaces, as the notification protocol asks.
    const uint id = replacesId != 0 ? replacesId : ++lastId_;
    // Ids start at 1001. Replacing 1001 returns 1001, leaves the counter alone and still adds an
    // entry here.
    notifications.push_back({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout, id});
    return id;
}

void RecordingNotificationService::CloseNotification(uint id)
{
    // Reason 3 is the protocol's code for a notification closed by this call. The recorded entries
    // stay.
    emit NotificationClosed(id, 3);
}

} // namespace velmora::test
