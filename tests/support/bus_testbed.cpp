#include "bus_testbed.h"

#include "core/common/models/user_model.h"
#include "core/data/box_store.h"
#include "core/platform/desktop/freedesktop_notifications.h"
#include "core/platform/desktop/unavailable_cloud_messaging.h"
#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "async.h"

namespace velmora::test {

// Members are initialised in their declaration order, not in the order written here: the
// permission and the boxes folder are declared ahead of the push service and the user holder that
// read them. Declaring them lower would hand over objects not yet built.
BusTestbed::BusTestbed(std::shared_ptr<DesktopNotifications> desktopNotifications)
    : push(std::make_shared<PushNotificationService>(PushNotificationService::Dependencies{
          .cloudMessaging = std::make_shared<UnavailableCloudMessaging>(),
          .desktopNotifications = desktopNotifications ? std::move(desktopNotifications)
                                                       : std::make_shared<FreedesktopNotifications>(),
          .permission = permission,
          .appUserModelId = {},
      })),
      users(std::make_shared<AppUserCubit>(std::make_shared<BoxStore>(boxesDir.path())))
{
    // Awaited so that the push service has finished setting up before a test can use it.
    await(push->initLocalNotification());
}

qint64 BusTestbed::signInAs(const std::string& email, const std::string& password)
{
    const Json session = await(service->authClient().login(
        {.login = QString::fromStdString(email), .password = Secret(QString::fromStdString(password))}));
    const User user = UserModel::fromJson(session);
    users->updateUser(user);
    return user.partner.value().id;
}

qint64 BusTestbed::signIn()
{
    const auto& account = standin::verifiedDemoAccount();
    return signInAs(account.email, account.password);
}

qint64 BusTestbed::signInOtherUser()
{
    const auto& account = standin::unverifiedDemoAccount();
    return signInAs(account.email, account.password);
}

qint64 BusTestbed::signInNewcomer()
{
    const auto& account = standin::newcomerDemoAccount();
    return signInAs(account.email, account.password);
}

AppSocketCubit::Dependencies BusTestbed::cubitDependencies(AppSocketCubit::Timings timings)
{
    return {
        .research = service,
        .secureStorage = storage,
        .pushNotifications = push,
        .users = users,
        .texts = {},
        .timings = timings,
    };
}

// Each call makes a separate holder, but they share the testbed's storage, user holder and push
// service.
std::unique_ptr<AppSocketCubit> BusTestbed::makeCubit(AppSocketCubit::Timings timings)
{
    return std::make_unique<AppSocketCubit>(cubitDependencies(timings));
}

QStringList BusTestbed::notifiedBodies() const
{
    QStringList bodies;
    for (const auto& notification : notificationServer.notifications) {
        bodies.append(notification.body);
    }
    return bodies;
}

} // namespace velmora::test
