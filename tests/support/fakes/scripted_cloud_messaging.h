#pragma once

#include "core/platform/cloud_messaging.h"

#include <stdexcept>

namespace velmora::test {

// Cloud messaging as a test sets it up: it grants and gives a token, is missing on this platform, or
// fails while asking.
class ScriptedCloudMessaging final : public CloudMessaging {
public:
    enum class Answer { grantsToken, unavailable, fails };

    explicit ScriptedCloudMessaging(Answer answer) : answer(answer) {}

    QCoro::Task<> setAutoInitEnabled(bool enabled) override
    {
        autoInit = enabled;
        co_return;
    }

    QCoro::Task<NotificationPermissionStatus> requestPermission() override
    {
        ++permissionRequests;
        if (answer == Answer::unavailable) {
            throw MissingPlatformImplementation(QStringLiteral("no cloud messaging on this desktop"));
        }
        if (answer == Answer::fails) {
            throw std::runtime_error("the permission request failed");
        }
        co_return NotificationPermissionStatus::Granted;
    }

    QCoro::Task<std::optional<Secret>> getToken() override { co_return Secret(token); }

    Answer answer;
    QString token = QStringLiteral("device-token-7f3a");
    bool autoInit = false;
    int permissionRequests = 0;
};

} // namespace velmora::test
