#pragma once

// The bus against the in-process stand-in and a recording notification server on a private D-Bus
// session: the research testbed's ResearchService, the desktop notifications over real D-Bus, and
// the user holder that tells the bus whose messages are the user's own.

#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/platform/desktop_notifications.h"
#include "core/services/push_notification/push_notification_service.h"

#include "fakes/fake_notification_permission.h"
#include "recording_notification_service.h"
#include "research_testbed.h"

#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace velmora::test {

class BusTestbed : public ResearchTestbed {
public:
    static constexpr AppSocketCubit::Timings kFastTimings{.presenceInterval = std::chrono::milliseconds(150),
                                                          .reconnectDelay = std::chrono::milliseconds(100),
                                                          .longestReconnectDelay = std::chrono::milliseconds(1200)};

    // Notifications go over D-Bus to `notificationServer` unless the test hands in its own service.
    explicit BusTestbed(std::shared_ptr<DesktopNotifications> desktopNotifications = nullptr);

    // Signs a demo person in (the token is stored for the bus, the user goes to the user holder) and
    // returns the partner id.
    qint64 signIn();
    qint64 signInOtherUser();
    // The demo person who has no conversation yet.
    qint64 signInNewcomer();

    // What a bus holder over the testbed's services is made with, with short timings; a test may
    // give it its own reconnection timer, spread or connectivity holder.
    AppSocketCubit::Dependencies cubitDependencies(AppSocketCubit::Timings timings = kFastTimings);
    std::unique_ptr<AppSocketCubit> makeCubit(AppSocketCubit::Timings timings = kFastTimings);

    // The bodies of the desktop notifications shown so far, in order.
    QStringList notifiedBodies() const;

    RecordingNotificationService notificationServer;
    std::shared_ptr<FakeNotificationPermission> permission = std::make_shared<FakeNotificationPermission>();
    std::shared_ptr<PushNotificationService> push;
    QTemporaryDir boxesDir;
    std::shared_ptr<AppUserCubit> users;

private:
    qint64 signInAs(const std::string& email, const std::string& password);
};

} // namespace velmora::test
