#pragma once

#include "core/platform/notification_permission.h"
#include "core/utils/secret.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace velmora {

// Thrown by a platform service that this platform does not provide.
class MissingPlatformImplementation : public std::runtime_error {
public:
    explicit MissingPlatformImplementation(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The cloud-messaging service: the device registration token under which the server pushes to this
// device, and the permission that goes with it. Each call may throw MissingPlatformImplementation.
class CloudMessaging {
public:
    virtual ~CloudMessaging() = default;

    // Lets the service register the device on its own from now on.
    virtual QCoro::Task<> setAutoInitEnabled(bool enabled) = 0;

    // Asks the service for the notification permission; the status that results.
    virtual QCoro::Task<NotificationPermissionStatus> requestPermission() = 0;

    // The device registration token; nothing when the service gives none.
    virtual QCoro::Task<std::optional<Secret>> getToken() = 0;
};

} // namespace velmora
