#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

namespace velmora::test {

// A freedesktop notification server (org.freedesktop.Notifications) on the session bus that shows
// nothing and records every Notify call. It has a bus connection of its own, so the application's
// calls really travel over D-Bus. Run the test inside a private session (with-session-bus).
class RecordingNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notification {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        // The id this server gave it.
        uint id = 0;
    };

    // `capabilities` is what GetCapabilities answers ("body-markup" makes the server read markup).
    explicit RecordingNotificationService(QStringList capabilities = {QStringLiteral("body")});
    ~RecordingNotificationService() override;

    // False when the name could not be taken (no session bus: the test must run inside one).
    bool isRegistered() const { return registered_; }

    // Every Notify call, in order.
    std::vector<Notification> notifications;
    int capabilityQueries = 0;

public slots:
    QStringList GetCapabilities();
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);

signals:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString& actionKey);

private:
    QString connectionName_;
    QDBusConnection connection_;
    QStringList capabilities_;
    bool registered_ = false;
    uint lastId_ = 1000;
};

} // namespace velmora::test
