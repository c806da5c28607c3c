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

    QCoro::Task<NotificationPermissionStatus> requestNotificationPermission() override
    {
        ++requests;
        if (afterRequest) {
            status = *afterRequest;
        }
        co_return status;
    }

    QCoro::Task<bool> openAppSettings() override
    {
        ++settingsOpened;
        co_return false;
    }

    NotificationPermissionStatus status = NotificationPermissionStatus::Granted;
    std::optional<QString> error;
    std::chrono::milliseconds delay{0};
    // The status a request leaves behind; the current one when absent.
    std::optional<NotificationPermissionStatus> afterRequest;
    int statusQueries = 0;
    int answers = 0;
    int requests = 0;
    int settingsOpened = 0;
};

} // namespace velmora::test
