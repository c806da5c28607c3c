#pragma once

#include "core/platform/desktop_notifications.h"

#include <vector>

namespace velmora::test {

// Keeps every notification the application asks to show, payload included: the payload never
// leaves the application, so no notification server can report it.
class RecordingDesktopNotifications final : public DesktopNotifications {
public:
    QCoro::Task<> initialise(DesktopNotificationIdentity identity) override
    {
        identities.push_back(std::move(identity));
        co_return;
    }

    QCoro::Task<> show(DesktopNotification notification) override
    {
        shown.push_back(std::move(notification));
        co_return;
    }

    std::vector<DesktopNotificationIdentity> identities;
    std::vector<DesktopNotification> shown;
};

} // namespace velmora::test
