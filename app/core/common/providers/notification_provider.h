#pragma once

#include "core/common/providers/preferences.h"
#include "core/platform/notification_permission.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>

class QWidget;

namespace velmora {

// Whether the user wants notifications, kept in line with the operating system's permission: a
// permission that is not granted turns the stored preference off. The stored flag is read when the
// provider is made; the check against the system follows at once, without waiting.
class NotificationProvider : public QObject {
    Q_OBJECT
public:
    explicit NotificationProvider(std::shared_ptr<NotificationPermission> permission, QObject* parent = nullptr);

    bool isEnabled() const { return enabled_; }

    // Asks the system; when the permission is not granted and the flag is on, turns the flag off and
    // saves false under "notification_enabled". Errors are only logged. Always notifies at the end.
    QCoro::Task<> syncWithSystem();

    // Makes `provider` the one every widget inside `root` reaches with of() (the root view calls it).
    static void provide(QWidget* root, NotificationProvider* provider);
    // The provider of the window `widget` sits in; null outside any.
    static NotificationProvider* of(const QWidget* widget);

signals:
    void changed();

private:
    QCoro::Task<> loadNotificationPreference();

    std::shared_ptr<NotificationPermission> permission_;
    std::unique_ptr<Preferences> preferences_;
    bool enabled_ = true;
};

} // namespace velmora
