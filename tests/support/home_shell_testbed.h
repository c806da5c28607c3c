#pragma once

// The home shell over the routes of the application: the signed-in demo person from the in-process
// stand-in, the real bus holder, the shell's frame, bell and drawer, and the router whose root
// navigator a window shows. Every location is shown as asked (the guard has its own tests).

#include "core/common/cubits/app_socket_cubit.h"
#include "core/data/box_store.h"
#include "core/route/app_router.h"
#include "dependency_injection/service_locator.h"
#include "features/home/home_shell.h"

#include "bus_testbed.h"
#include "fakes/fake_notification_permission.h"

#include <QTemporaryDir>

#include <memory>

namespace velmora::test {

struct HomeShellTestbed {
    HomeShellTestbed();
    ~HomeShellTestbed();

    HomeShellTestbed(const HomeShellTestbed&) = delete;
    HomeShellTestbed& operator=(const HomeShellTestbed&) = delete;

    QString location() const { return router->state().location; }

    BusTestbed bus;
    qint64 partnerId = 0;
    std::shared_ptr<AppSocketCubit> socket;
    std::shared_ptr<FakeNotificationPermission> permission = std::make_shared<FakeNotificationPermission>();
    QTemporaryDir cache;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(cache.path() + QStringLiteral("/boxes"));
    ServiceLocator locator;
    std::shared_ptr<HomeShell> shell;
    std::shared_ptr<AppRouter> router;
    // Every location shown, in order.
    QStringList shown;
};

} // namespace velmora::test
