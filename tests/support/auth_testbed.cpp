/*
 * Assembles the authentication feature layer by layer, from storage box and token refresh through
 * data sources and repository to the use cases and the AuthBloc. The layers share the same
 * service, clock and user cubit, so a test can act through one layer and observe the result in
 * another. The remaining methods count logged requests, read or seed stored values, and log in
 * directly.
 */
#include "auth_testbed.h"

#include "core/data/box_names.h"
#include "core/services/research/api/auth_client.h"

#include "async.h"

namespace velmora::test {

AuthTestbed::AuthTestbed() : BusTestbed(std::make_shared<RecordingDesktopNotifications>())
{
    users = std::make_shared<AppUserCubit>(boxes);
    // The local data source needs the opened box, so a failure throws here and no test runs on a
    // half-built testbed.
    auto opened = await(boxes->openBox(BoxNames::auth, BoxContent::Shared));
    if (!opened) {
        throw std::runtime_error("the auth box cannot be opened: " + opened.error().message.toStdString());
    }
    authBox = *opened;
    // The scheduler is also passed to the remote data source below, and both use the testbed's
    // `clock`.
    refresh = std::make_shared<TokenRefreshScheduler>(service->authClient(), clock, kFastRetries);
    remote = std::make_shared<AuthRemoteDataSourceImpl>(service, refresh, clock);
    local = std::make_shared<AuthLocalDataSourceImpl>(authBox, clock);
    // A single repository stands behind all twelve use cases given to the bloc.
    repository = std::make_shared<AuthRepositoryImpl>(remote, local);
    bus = makeCubit();
    bloc = std::make_shared<AuthBloc>(AuthBloc::Dependencies{
        .useCases = {.accountExist = std::make_shared<UserAccountExist>(repository),
                     .signUp = std::make_shared<UserSignUp>(repository),
                     .signIn = std::make_shared<UserSignIn>(repository),
                     .signOut = std::make_shared<UserSignOut>(repository),
                     .currentUser = std::make_shared<CurrentUser>(repository),
                     .resetPassword = std::make_shared<UserResetPassword>(repository),
                     .googleAuth = std::make_shared<UserGoogleAuth>(repository),
                     .accountVerify = std::make_shared<UserAccountVerify>(repository),
                     .resendVerificationCode = std::make_shared<UserResendVerificationCode>(repository),
                     .updateAccount = std::make_shared<UserUpdateAccount>(repository),
                     .getPrograms = std::make_shared<GetPrograms>(repository),
                     .getCountries = std::make_shared<GetCountries>(repository)},
        .users = users,
        .bus = bus,
    });
}

// Counts log lines containing the whole text up to the arrow, so a longer route is not mixed in:
// "users" matches "POST /api/users -> " but not "POST /api/users/me -> ".
int AuthTestbed::requestsTo(const QString& route) const
{
    return int(log.lines().filter(QStringLiteral("[Standin] POST /api/") + route + QStringLiteral(" -> ")).size());
}

std::optional<Json> AuthTestbed::storedSession() const
{
    // constFind adds nothing to the map, so asking for a missing session leaves the store
    // unchanged and gives nullopt.
    const auto it = store->values.constFind(QStringLiteral("session"));
    return it == store->values.cend() ? std::nullopt : std::optional<Json>(Json::parse(it->toStdString()));
}

std::optional<QString> AuthTestbed::storedToken() const
{
    const auto it = store->values.constFind(QStringLiteral("auth_token"));
    return it == store->values.cend() ? std::nullopt : std::optional<QString>(*it);
}

// Both writes are awaited in turn, session first, so they have finished when this returns. The
// token is a fixed text that no login here issued.
void AuthTestbed::storeSession(const Json& payload)
{
    await(storage->saveSession(payload));
    await(storage->saveToken(Secret(QStringLiteral("a-token-of-a-previous-run"))));
}

// Calls the auth client directly, past the repository and the bloc, and returns the login's
// answer.
Json AuthTestbed::signInAs(const std::string& email, const std::string& password)
{
    return await(service->authClient().login(
        {.login = QString::fromStdString(email), .password = Secret(QString::fromStdString(password))}));
}

} // namespace velmora::test
