/*
 * Sends notifications over D-Bus and remembers the id the service returns for each, so that a
 * repeat replaces the earlier one. Before sending, show() needs to know whether bodies are read as
 * markup; readsBodyMarkup() asks once and keeps the answer. initialise() should come first, since
 * it sets the application name sent with each notification. Calls suspend on the bus reply, and
 * checked() turns an error reply into an exception.
 */
#include "core/platform/desktop/freedesktop_notifications.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QStringList>
#include <QVariantMap>

#include <stdexcept>

namespace velmora {

Q_LOGGING_CATEGORY(lcDesktopNotifications, "velmora.platform.desktop_notifications")

namespace {

constexpr auto kService = "org.freedesktop.Notifications";
constexpr auto kPath = "/org/freedesktop/Notifications";
constexpr auto kInterface = "org.freedesktop.Notifications";
// Let the service choose how long a notification stays.
constexpr int kDefaultExpiry = -1;

QDBusMessage methodCall(const char* method)
{
    return QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                                          QLatin1String(method));
}

// The reply, or std::runtime_error with the bus's error text.
QDBusMessage checked(const QDBusMessage& reply, const char* method)
{
    if (reply.type() != QDBusMessage::ReplyMessage) {
        throw std::runtime_error(std::string("The notification service did not answer ") + method + ": "
                                 + reply.errorMessage().toStdString());
    }
    return reply;
}

} // namespace

FreedesktopNotifications::FreedesktopNotifications(QDBusConnection bus) : bus_(std::move(bus)) {}

QCoro::Task<> FreedesktopNotifications::initialise(DesktopNotificationIdentity identity)
{
    appName_ = identity.appName;
    // A failure here must not stop the start-up. The capability stays unset, which is what makes
    // show() ask again.
    try {
        co_await readsBodyMarkup();
    } catch (const std::exception& e) {
        // No service yet: it is asked again at the first notification.
        qCInfo(lcDesktopNotifications).noquote() << "[DesktopNotifications] " + QString::fromUtf8(e.what());
    }
}

QCoro::Task<> FreedesktopNotifications::show(DesktopNotification notification)
{
    const bool markup = co_await readsBodyMarkup();
    // Looked up after the first wait and used before the next one. Another show() may insert into
    // the map while this one is suspended, and a rehash would invalidate the iterator.
    const auto previous = shown_.find(notification.id);
    QDBusMessage call = methodCall("Notify");
    // The order and D-Bus types of these arguments are fixed by Notify, hence the uint cast. An id
    // of 0 asks for a new notification. A body "a < b" goes out as "a &lt; b" if markup is read,
    // otherwise unchanged.
    call << appName_ << uint(previous == shown_.end() ? 0 : previous->second) << QString() << notification.title
         << (markup ? notification.body.toHtmlEscaped() : notification.body) << QStringList() << QVariantMap()
         << kDefaultExpiry;
    const QDBusPendingCall pending = bus_.asyncCall(call);
    const QDBusMessage reply = checked(co_await pending, "Notify");
    const QList<QVariant> arguments = reply.arguments();
    if (arguments.size() != 1 || !arguments.front().canConvert<uint>()) {
        throw std::runtime_error("The notification service gave no notification id.");
    }
    // If message 7 is answered with id 42, the next show for 7 sends 42 as the one to replace, and
    // the id returned then overwrites 42.
    shown_[notification.id] = arguments.front().toUInt();
}

QCoro::Task<bool> FreedesktopNotifications::readsBodyMarkup()
{
    // Only an answer is cached: checked() throws before the assignment, so a failed query is
    // repeated at the next call.
    if (!bodyMarkup_) {
        const QDBusPendingCall pending = bus_.asyncCall(methodCall("GetCapabilities"));
        const QDBusMessage reply = checked(co_await pending, "GetCapabilities");
        const QList<QVariant> arguments = reply.arguments();
        // A reply without arguments counts as no markup.
        bodyMarkup_ = !arguments.isEmpty() && arguments.front().toStringList().contains(QStringLiteral("body-markup"));
    }
    co_return *bodyMarkup_;
}

} // namespace velmora
