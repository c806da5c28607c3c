#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace velmora {

class NotificationPermission;
class PushNotificationService;

// Asks once per run for the permission to show notifications, from the first bell that finds it
// not granted. Granted: nothing happens and a later bell checks again. Denied: the ask sheet; its
// Allow asks the operating system, and a granted permission registers the device for push messages
// and sends the device's token with a profile update. Permanently denied (at once or after Allow):
// the sheet that leads to the system settings. Every step after a wait first checks that the bell
// is still there.
class NotificationPermissionPrompt {
public:
    struct Dependencies {
        std::shared_ptr<NotificationPermission> permission;
        std::shared_ptr<PushNotificationService> push;
        // Sends the device token as the only field of a profile update; its result is not awaited.
        std::function<void(const QString& deviceToken)> sendDeviceToken;
        // The wait after the bell's first frame.
        std::chrono::milliseconds delay{500};
    };

    explicit NotificationPermissionPrompt(Dependencies dependencies);

    // Started by each bell when it is first shown; the returned task ends when the flow does.
    QCoro::Task<> maybePrompt(QPointer<QWidget> bell);
    // The flow without the wait; a bell runs it from a timer of its own, so a bell that goes
    // before the wait ends leaves nothing suspended.
    QCoro::Task<> prompt(QPointer<QWidget> bell);
    std::chrono::milliseconds delay() const { return dependencies_.delay; }

    // Whether a bell has found the permission not granted in this run.
    bool prompted() const { return prompted_; }

private:
    QCoro::Task<> showPermanentlyDenied(QPointer<QWidget> bell);
    QCoro::Task<> allow(QPointer<QWidget> bell);

    Dependencies dependencies_;
    bool prompted_ = false;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

} // namespace velmora
