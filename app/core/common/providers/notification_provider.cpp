/*
 * Keeps the notification flag and lowers it when the system's permission is not granted; a granted
 * permission never raises it again. Construction reads the stored flag, then starts
 * syncWithSystem, which can also be called later. Both are coroutines that may resume after the
 * provider is destroyed, so each holds a QPointer to it and tests that before touching members.
 */
#include "core/common/providers/notification_provider.h"

#include <QPointer>
#include <QWidget>

#include <exception>

namespace velmora {

NotificationProvider::NotificationProvider(std::shared_ptr<NotificationPermission> permission, QObject* parent)
    : QObject(parent), permission_(std::move(permission)), preferences_(Preferences::open())
{
    // The task is not awaited: the coroutine runs at once up to its first suspension, so the
    // stored flag is in place before the constructor returns.
    loadNotificationPreference();
}

QCoro::Task<> NotificationProvider::syncWithSystem()
{
    QPointer self(this);
    // Held here too: the permission must outlive its answer even when this provider does not.
    const std::shared_ptr<NotificationPermission> permission = permission_;
    QString error;
    try {
        const NotificationPermissionStatus status = co_await permission->notificationPermissionStatus();
        if (!self) {
            co_return;
        }
        if (status != NotificationPermissionStatus::Granted && enabled_) {
            // Lowered before the save, so a failed write still leaves notifications off for this
            // run.
            enabled_ = false;
            if (const auto saved = preferences_->setFlag(preference_keys::notificationEnabled, false); !saved) {
                error = saved.error().message;
            }
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Needed besides the check in the try block, because an exception from the awaited call skips
    // that one.
    if (!self) {
        co_return;
    }
    if (!error.isEmpty()) {
        qCDebug(lcPreferences).noquote() << "Error syncing with system notification settings: " + error;
    }
    emit changed();
}

QCoro::Task<> NotificationProvider::loadNotificationPreference()
{
    const auto stored = preferences_->flag(preference_keys::notificationEnabled);
    if (!stored) {
        qCDebug(lcPreferences).noquote() << "Error loading notification preference: " + stored.error().message;
        co_return;
    }
    // A flag never stored counts as on. After a failed read, above, the member's default stays and
    // the system is not asked.
    enabled_ = stored->value_or(true);
    QPointer self(this);
    co_await syncWithSystem();
    if (self) {
        emit changed();
    }
}

namespace {

constexpr auto kNotificationProviderProperty = "velmoraNotificationProvider";

} // namespace

void NotificationProvider::provide(QWidget* root, NotificationProvider* provider)
{
    root->setProperty(kNotificationProviderProperty, QVariant::fromValue(QPointer<QObject>(provider)));
}

NotificationProvider* NotificationProvider::of(const QWidget* widget)
{
    for (const QWidget* current = widget; current != nullptr; current = current->parentWidget()) {
        const QVariant held = current->property(kNotificationProviderProperty);
        if (held.isValid()) {
            return qobject_cast<NotificationProvider*>(held.value<QPointer<QObject>>().data());
        }
    }
    return nullptr;
}

} // namespace velmora
