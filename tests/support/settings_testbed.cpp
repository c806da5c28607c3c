#include "settings_testbed.h"

#include "core/common/models/user_model.h"
#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "async.h"

namespace velmora::test {

SettingsTestbed::SettingsTestbed()
{
    remote = std::make_shared<SettingsRemoteDataSourceImpl>(service);
    repository = std::make_shared<SettingRepositoryImpl>(remote);
    bloc = std::make_shared<SettingsBloc>(SettingsBloc::Dependencies{
        .users = users,
        .changePassword = std::make_shared<ChangePassword>(repository),
        .getUserProfile = std::make_shared<GetUserProfile>(repository),
        .updateUserProfile = std::make_shared<UpdateUserProfile>(repository),
    });
}

User SettingsTestbed::signIn()
{
    const auto& demo = standin::verifiedDemoAccount();
    return signInAs(demo.email, demo.password);
}

User SettingsTestbed::signInAs(const std::string& email, const std::string& password)
{
    const Json payload = await(service->authClient().login(
        {.login = QString::fromStdString(email), .password = Secret(QString::fromStdString(password))}));
    User user = UserModel::fromJson(payload);
    users->updateUser(user);
    return user;
}

// Counts log lines containing the whole fragment. The closing arrow ends the route, so
// "auth/profile" does not count a request to "auth/profile/photo", and other HTTP methods are left
// out.
int SettingsTestbed::requestsTo(const QString& route) const
{
    return int(log.lines().filter(QStringLiteral("[Standin] POST /api/") + route + QStringLiteral(" -> ")).size());
}

QString SettingsTestbed::storedToken() const
{
    return store->values.value(QStringLiteral("auth_token"));
}

// Returns a copy, so the value a test keeps does not change when the holder moves to another
// state.
std::optional<User> SettingsTestbed::heldUser() const
{
    const auto* signedIn = users->stateAs<AppUserSignedIn>();
    return signedIn ? std::optional<User>(signedIn->user) : std::nullopt;
}

standin::Json envelope(const standin::Json& data, int responseCode)
{
    return {{"jsonrpc", "2.0"}, {"id", nullptr}, {"result", {{"responseCode", responseCode}, {"data", data}}}};
}

} // namespace velmora::test
