/*
 * Turns the three settings operations into calls on the clients of ResearchService and their JSON
 * answers into entities. Each method hands remoteCall the shared kSource, its own name and a
 * coroutine lambda, which awaits the client and parses the answer inside that call. Only the
 * profile update builds a body here; the password parameters go to the auth client as they are.
 */
#include "features/settings/data/source/remote/settings_remote_data_source_impl.h"

#include "core/common/models/user_model.h"
#include "core/error/remote_call.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"
#include "features/settings/data/models/user_profile_model.h"

#include <QLoggingCategory>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "velmora.settings")

const RemoteSource kSource{lcSettings, "Settings"};

// An absent value and an empty one differ: nullopt becomes null, while an empty QString becomes
// the JSON string "", which is a value of its own. Text is converted to UTF-8.
Json nullable(const std::optional<QString>& value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

// Every key is sent, in this order; null leaves the field as it is on the server.
Json profileFields(const UpdateUserProfileParams& params)
{
    Json fields = Json::object();
    fields["name"] = nullable(params.name);
    fields["prefered_name"] = nullable(params.preferredName);
    fields["phone"] = nullable(params.phone);
    // Removal wins over a new picture: with removeAvatar true and avatar also set, false is sent
    // and the Base64 text is ignored.
    fields["avatar"] = params.removeAvatar ? Json(false) : nullable(params.avatar);
    fields["language_code"] = nullable(params.languageCode);
    // UpdateUserProfileParams has no time zone, so this key is null in each update.
    fields["timezone_code"] = nullptr;
    fields["device_token"] = nullable(params.deviceToken);
    return fields;
}

} // namespace

SettingsRemoteDataSourceImpl::SettingsRemoteDataSourceImpl(std::shared_ptr<ResearchService> research)
    : research_(std::move(research))
{
}

QCoro::Task<UserProfile> SettingsRemoteDataSourceImpl::getUserProfile()
{
    // The lambda captures the service pointer instead of this, so the request shares ownership of
    // the service and does not reach back into the data source.
    return remoteCall(kSource, "getUserProfile", [research = research_]() -> QCoro::Task<UserProfile> {
        const Json data = co_await research->databaseClient().post(QStringLiteral("auth/profile"));
        co_return UserProfileModel::fromJson(data);
    });
}

QCoro::Task<User> SettingsRemoteDataSourceImpl::updateUserProfile(UpdateUserProfileParams params)
{
    // The parameters are moved into the lambda because this function returns its task while the
    // request may still be running.
    return remoteCall(kSource, "updateUserProfile", [research = research_, params = std::move(params)]() -> QCoro::Task<User> {
        const Json payload = co_await research->authClient().updateAccount(profileFields(params));
        co_return UserModel::fromJson(payload);
    });
}

QCoro::Task<User> SettingsRemoteDataSourceImpl::changePassword(ChangePasswordParams params)
{
    return remoteCall(kSource, "changePassword", [research = research_, params = std::move(params)]() -> QCoro::Task<User> {
        const Json payload = co_await research->authClient().changePassword(params);
        co_return UserModel::fromJson(payload);
    });
}

} // namespace velmora
