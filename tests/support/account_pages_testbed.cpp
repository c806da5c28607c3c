#include "account_pages_testbed.h"
#include "fakes/quiet_connection.h"

#include "core/network/connection_checker.h"
#include "core/platform/desktop/freedesktop_notifications.h"
#include "features/settings/data/repositories/setting_repository_impl.h"
#include "features/settings/data/source/remote/settings_remote_data_source_impl.h"

#include "accounts/accounts.h"

namespace velmora::test {

// Members are initialised in the order of their declaration, so `cloud` must stay declared before
// `pagePush`, which is given it.
AccountPagesTestbed::AccountPagesTestbed(ScriptedCloudMessaging::Answer answer)
    : cloud(std::make_shared<ScriptedCloudMessaging>(answer)),
      pagePush(std::make_shared<PushNotificationService>(PushNotificationService::Dependencies{
          .cloudMessaging = cloud,
          .desktopNotifications = std::make_shared<FreedesktopNotifications>(),
          .permission = permission,
          .appUserModelId = {},
      })),
      connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0)))
{
    // The three use cases share one repository, which works through the inherited `service`; the
    // bloc also gets the inherited `users`, so both features see the same signed-in user.
    auto repository = std::make_shared<SettingRepositoryImpl>(std::make_shared<SettingsRemoteDataSourceImpl>(service));
    settings = std::make_shared<SettingsBloc>(SettingsBloc::Dependencies{
        .users = users,
        .changePassword = std::make_shared<ChangePassword>(repository),
        .getUserProfile = std::make_shared<GetUserProfile>(repository),
        .updateUserProfile = std::make_shared<UpdateUserProfile>(repository),
    });
}

standin::Json AccountPagesTestbed::userOf(const QString& email)
{
    standin::Accounts& accounts = standin.server().accounts();
    const auto credential = accounts.credentials.byLogin(email.toStdString());
    return credential ? accounts.directory.user(credential->uid) : standin::Json();
}

standin::Json AccountPagesTestbed::partnerOf(const QString& email)
{
    // An unknown login ends here with the null value, so the directory is never asked for the
    // partner of a user that does not exist.
    const standin::Json user = userOf(email);
    return user.is_null() ? user : standin.server().accounts().directory.partnerOf(user);
}

} // namespace velmora::test
