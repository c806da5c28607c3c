#pragma once

#include "core/platform/notification_permission.h"

#include <QCoro/QCoroTimer>
#include <QString>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace velmora::test {

// Answers the permission questions as a test sets it up: a chosen status, after an optional delay,
// or a platform error.
class FakeNotificationPermission final : public NotificationPermission {
public:
    QCoro::Task<NotificationPermissionStatus> notificationPermissionStatus() override
    {
        ++statusQueries;
        if (delay.count() > 0) {
            co_await QCoro::sleepFor(delay);
        }
        ++answers;
        if (error) {
            throw std::runtime_error(error->toStdString());
        }
        co_return status;
    }

    QCoro::Task<NotificationPermissionStatus> requestNotificationPermission() override { co_return status; }

    QCoro::Task<bool> openAppSettings() override { co_return false; }

    NotificationPermissionStatus status = NotificationPermissionStatus::Granted;
    std::optional<QString> error;
    std::chrono::milliseconds delay{0};
    int statusQueries = 0;
    int answers = 0;
};

} // namespace velmora::test
