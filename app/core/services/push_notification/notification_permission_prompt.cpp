/*
 * Runs the permission dialogue as a chain of coroutines: maybePrompt() waits and hands over to
 * prompt(), which reads the status and picks a sheet, and the ask sheet's callback starts allow().
 * The flag prompted_ is shared by all bells and lets one of them through per run. Since this
 * object or the bell may go during a wait, the steps carry a weak token and a QPointer.
 */
#include "core/services/push_notification/notification_permission_prompt.h"

#include "core/platform/notification_permission.h"
#include "core/services/push_notification/push_notification_service.h"
#include "core/utils/notification_permission_prompts.h"

#include <QCoro/QCoroTimer>
#include <QLoggingCategory>
#include <QTimer>

namespace velmora {

Q_LOGGING_CATEGORY(lcPermissionPrompt, "velmora.notifications.permission")

NotificationPermissionPrompt::NotificationPermissionPrompt(Dependencies dependencies)
    : dependencies_(std::move(dependencies))
{
}

QCoro::Task<> NotificationPermissionPrompt::maybePrompt(QPointer<QWidget> bell)
{
    // After the frame that shows the bell, then the prompt's delay.
    QTimer frame;
    frame.setSingleShot(true);
    // A zero timeout fires on a later turn of the event loop, so the longer delay starts counting
    // only from then.
    frame.start(0);
    co_await frame;
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(dependencies_.delay);
    co_await wait;
    co_await prompt(bell);
}

QCoro::Task<> NotificationPermissionPrompt::prompt(QPointer<QWidget> bell)
{
    const std::weak_ptr<const bool> alive = alive_;
    const auto permission = dependencies_.permission;
    if (alive.expired() || !bell || prompted_ || !permission) {
        co_return;
    }
    NotificationPermissionStatus status = NotificationPermissionStatus::Granted;
    try {
        status = co_await permission->notificationPermissionStatus();
    } catch (const std::exception& error) {
        // Leaving here keeps prompted_ false, so a later bell can try again.
        qCWarning(lcPermissionPrompt) << "[NotificationPermission] ⚠️ the status is unknown:" << error.what();
        co_return;
    }
    // prompted_ is tested a second time because another bell may have passed the first test while
    // this one waited for the status.
    if (alive.expired() || status == NotificationPermissionStatus::Granted || prompted_) {
        co_return;
    }
    // Set before the bell is checked and before any sheet opens: a bell that vanished during the
    // status query still uses up the run's one prompt.
    prompted_ = true;
    if (!bell) {
        co_return;
    }
    if (status == NotificationPermissionStatus::PermanentlyDenied) {
        co_await showPermanentlyDenied(bell);
        co_return;
    }
    // The actions are locals: g++ 12 mishandles temporaries inside a co_await expression.
    std::function<void()> onAllow = [this, bell, alive] {
        // The sheet can call back after this object is gone, so the token is tested before `this`
        // is touched. The task of allow() is not awaited; it runs on by itself.
        if (!alive.expired()) {
            allow(bell);
        }
    };
    std::function<void()> onNotNow;
    co_await showNotificationPermissionAskSheet(bell, std::move(onAllow), std::move(onNotNow));
}

QCoro::Task<> NotificationPermissionPrompt::showPermanentlyDenied(QPointer<QWidget> bell)
{
    const auto permission = dependencies_.permission;
    std::function<void()> onNotNow;
    // Captures the service instead of `this`, so the button works even when the prompt object has
    // gone.
    std::function<void()> onOpenSettings = [permission] { permission->openAppSettings(); };
    co_await showNotificationPermissionPermanentlyDeniedSheet(bell, std::move(onNotNow), std::move(onOpenSettings));
}

QCoro::Task<> NotificationPermissionPrompt::allow(QPointer<QWidget> bell)
{
    // These copies live in the coroutine's frame. After subscribe() below, only they and the bell
    // are used, so that last step needs no member of this object.
    const std::weak_ptr<const bool> alive = alive_;
    const auto permission = dependencies_.permission;
    const auto push = dependencies_.push;
    const auto send = dependencies_.sendDeviceToken;
    NotificationPermissionStatus status = NotificationPermissionStatus::Denied;
    try {
        status = co_await permission->requestNotificationPermission();
    } catch (const std::exception& error) {
        qCWarning(lcPermissionPrompt) << "[NotificationPermission] ⚠️ the request failed:" << error.what();
        co_return;
    }
    if (alive.expired() || !bell) {
        co_return;
    }
    if (status == NotificationPermissionStatus::PermanentlyDenied) {
        co_await showPermanentlyDenied(bell);
        co_return;
    }
    if (status != NotificationPermissionStatus::Granted || !push) {
        co_return;
    }
    const std::optional<Secret> token = co_await push->subscribe();
    // A missing or empty token is not sent, so the profile update never carries an empty value.
    if (bell && token && !token->reveal().isEmpty() && send) {
        send(token->reveal());
    }
}

} // namespace velmora
