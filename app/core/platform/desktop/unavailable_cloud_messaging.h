#pragma once

#include "core/platform/cloud_messaging.h"

namespace velmora {

// This desktop build has no cloud-messaging service: every call fails with
// MissingPlatformImplementation, so no token is ever returned or stored.
class UnavailableCloudMessaging final : public CloudMessaging {
public:
    static constexpr auto kNotAvailable = "Cloud messaging is not available on this platform.";

    QCoro::Task<> setAutoInitEnabled(bool enabled) override;
    QCoro::Task<NotificationPermissionStatus> requestPermission() override;
    QCoro::Task<std::optional<Secret>> getToken() override;
};

} // namespace velmora
