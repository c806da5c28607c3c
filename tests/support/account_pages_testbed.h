#pragma once

// What the account pages are made with, over the stand-in: the account feature of AuthTestbed, the
// settings state holder on the same session, a cloud messaging the test chooses and a quiet
// connectivity holder.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/services/push_notification/push_notification_service.h"
#include "features/settings/presentation/bloc/settings_bloc.h"

#include "auth_testbed.h"
#include "fakes/scripted_cloud_messaging.h"

#include <memory>

namespace velmora::test {

class AccountPagesTestbed : public AuthTestbed {
public:
    explicit AccountPagesTestbed(ScriptedCloudMessaging::Answer cloud = ScriptedCloudMessaging::Answer::unavailable);

    // The stand-in's records of the account with that login; null when there is none.
    standin::Json userOf(const QString& email);
    standin::Json partnerOf(const QString& email);

    std::shared_ptr<ScriptedCloudMessaging> cloud;
    // Asks `cloud` for the device token; desktop notifications as the bus testbed has them.
    std::shared_ptr<PushNotificationService> pagePush;
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    std::shared_ptr<SettingsBloc> settings;
};

} // namespace velmora::test
