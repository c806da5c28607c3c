// The start actions at "/home" against the real bus holder and the stand-in's bus: every change of
// the user while "/home" is shown starts the bus again, and the one connection stays.

#include "router_bed.h"

#include "async.h"
#include "bus_testbed.h"
#include "fakes/recording_desktop_notifications.h"

#include "bus/bus_hub.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

TEST(StartActions, TenUserChangesAtHomeKeepOneBusConnection)
{
    BusTestbed bed(std::make_shared<RecordingDesktopNotifications>());
    const qint64 partner = bed.signIn();
    const std::unique_ptr<AppSocketCubit> bus = bed.makeCubit();
    standin::BusHub& hub = bed.standin.server().bus();
    QSignalSpy opened(&hub, &standin::BusHub::clientConnected);
    QSignalSpy closed(&hub, &standin::BusHub::clientDisconnected);
    int connecting = 0;
    bus->listen(&hub, [&connecting](const AppSocketCubit::StatePtr& state) {
        connecting += dynamic_cast<const AppSocketConnecting*>(state.get()) ? 1 : 0;
    });

    const auto account = std::make_shared<StandInAccount>();
    int configurationLoads = 0;
    const RouterProvider provider({
        .routes = testRoutes(),
        .users = bed.users,
        .account = account,
        .connect = [&bus] { bus->connect(); },
        .loadConfigurations = [&configurationLoads] { ++configurationLoads; },
    });
    account->loading = false;
    ServiceLocator locator;
    const std::shared_ptr<AppRouter> router = provider.router(locator);
    router->go("/home");
    ASSERT_TRUE(waitUntil([&] { return bus->stateAs<AppSocketConnected>() != nullptr; }));

    const User user = bed.users->stateAs<AppUserSignedIn>()->user;
    const int before = configurationLoads;
    for (int i = 0; i < 10; ++i) {
        bed.users->updateUser(user);
    }
    ASSERT_TRUE(waitUntil([&] { return configurationLoads == before + 10; }));
    // Give a second connection, were one opened, the time to reach the stand-in.
    QTest::qWait(200);

    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(hub.connectionCount(partner), 1);
    EXPECT_EQ(connecting, 1);
    EXPECT_TRUE(bus->stateAs<AppSocketConnected>());
}

} // namespace
} // namespace velmora::test
