/*
 * Carries out the account operations through the research service's clients and turns JSON answers
 * into domain objects. Each operation hands remoteCall a lambda and its own name; the lambda calls
 * the auth or database client and, where needed, maps the payload. Most lambdas hold the service
 * by shared_ptr, so they need nothing from this object once made. Restoring the current user is
 * the exception: it also needs the clock and the refresh scheduler, and it is the one operation
 * here that schedules a token refresh.
 */
#include "features/auth/data/datasources/auth_remote_data_source.h"

#include "core/common/models/user_model.h"
#include "core/common/specifications/auth_specifications.h"
#include "core/error/exceptions.h"
#include "core/error/remote_call.h"
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"
#include "core/utils/json_reading.h"
#include "features/auth/data/token_refresh_scheduler.h"

#include <cmath>

namespace velmora {

namespace {

const RemoteSource kSource{lcAuth, "Auth"};

// Builds the query for both reference lists: the caller fixes the model, order and specification,
// while the filter and paging come from params. The offset fills the page field unchanged, so
// limit 20 with offset 2 gives page 2, not row 2.
RecordQuery listQuery(QString model, QString order, Json specification, const ReferenceListParams& params)
{
    return RecordQuery{.model = std::move(model),
                       .domain = params.domain,
                       .limit = params.limit,
                       .page = params.offset,
                       .order = std::move(order),
                       .specification = std::move(specification)};
}

} // namespace

AuthRemoteDataSourceImpl::AuthRemoteDataSourceImpl(std::shared_ptr<ResearchService> research,
                                                   std::shared_ptr<TokenRefreshScheduler> refresh,
                                                   std::shared_ptr<const Clock> clock)
    : research_(std::move(research)), refresh_(std::move(refresh)), clock_(std::move(clock))
{
}

QCoro::Task<User> AuthRemoteDataSourceImpl::signInWithEmailPassword(UserSignInParams params)
{
    // This method is not a coroutine, so its params end when it returns the task; they are moved
    // into the lambda for that reason. The captures belong to the lambda object, not to the
    // coroutine's frame, so that object must live until the coroutine finishes.
    return remoteCall(kSource, "signInWithEmailPassword",
                      [research = research_, params = std::move(params)]() -> QCoro::Task<User> {
        // The lambda is not mutable, so its captured params are const and the values are copied
        // out of them; only the local login is moved onward.
        LoginParams login{.login = params.email, .password = params.password};
        const Json payload = co_await research->authClient().login(std::move(login));
        co_return UserModel::fromJson(payload);
    });
}

QCoro::Task<User> AuthRemoteDataSourceImpl::signupWithEmailPassword(UserSignUpParams params)
{
    return remoteCall(kSource, "signupWithEmailPassword",
                      [research = research_, params = std::move(params)]() -> QCoro::Task<User> {
        // The one password fills both fields, so the confirmation matches by construction. A
        // mismatch between two typed passwords has to be caught before this call.
        RegisterParams account{.login = params.email, .password = params.password, .passwordConfirmation = params.password};
        const Json payload = co_await research->authClient().registerAccount(std::move(account));
        co_return UserModel::fromJson(payload);
    });
}

QCoro::Task<std::optional<User>> AuthRemoteDataSourceImpl::signInWithGoogle()
{
    return remoteCall(kSource, "signInWithGoogle", [research = research_]() -> QCoro::Task<std::optional<User>> {
        const std::optional<Json> payload = co_await research->authClient().googleSignIn();
        // An empty payload is passed on as an empty result, not as a failure, so callers must
        // handle having no user without an exception.
        if (!payload) {
            co_return std::nullopt;
        }
        co_return UserModel::fromJson(*payload);
    });
}

QCoro::Task<User> AuthRemoteDataSourceImpl::getCurrentUser()
{
    // Unlike the other lambdas this one captures this, so the object must still exist when the
    // lambda is called. After that, restore works from its own copies.
    return remoteCall(kSource, "getCurrentUser", [this] { return restore(); });
}

QCoro::Task<User> AuthRemoteDataSourceImpl::restore()
{
    // Copied first: the source may go while the store is read.
    const auto research = research_;
    // These locals live in the coroutine's frame and keep the objects alive across the co_await
    // below, after which no member is touched.
    const auto refresh = refresh_;
    const auto clock = clock_;
    const Json session = co_await research->authClient().currentSession();
    // A missing or non-numeric value fails before it is converted. The fraction is dropped and
    // seconds become milliseconds: 100.9 gives 100000, so a clock at 99999 passes and one at
    // 100000 counts as expired.
    const Json* expiry = json::find(session, "exp");
    // The client keeps only a session with a numeric "exp" later than now; in whole seconds it may
    // just have passed, and an expired session is not refreshed.
    if (!expiry || !expiry->is_number()
        || clock->currentMillis() >= qint64(std::trunc(expiry->get<double>())) * 1000) {
        // Leaves before a user is built or a refresh is scheduled, so an expired session has no
        // effect beyond the failure.
        throw FailureException(FailureKind::SessionExpired, QString::fromLatin1(kNotAuthenticated));
    }
    // Read before scheduling: if the session cannot be turned into a user, the exception leaves no
    // refresh behind.
    User user = UserModel::fromJson(session);
    refresh->schedule(session);
    co_return user;
}

QCoro::Task<bool> AuthRemoteDataSourceImpl::signOut()
{
    // The client's task is returned as it is, so the lambda is no coroutine and its return type
    // can be deduced. The lambdas that use co_await must spell theirs out.
    return remoteCall(kSource, "signOut", [research = research_] { return research->authClient().logout(); });
}

QCoro::Task<bool> AuthRemoteDataSourceImpl::verifyAccount(UserAccountVerifyParams params)
{
    return remoteCall(kSource, "verifyAccount", [research = research_, params = std::move(params)] {
        return research->authClient().verifyAccount({.email = params.email, .code = params.code});
    });
}

QCoro::Task<bool> AuthRemoteDataSourceImpl::resendVerificationCode(UserResendVerificationCodeParams params)
{
    return remoteCall(kSource, "resendVerificationCode", [research = research_, params = std::move(params)] {
        // One client call serves both kinds of code; isReset tells it which is wanted.
        return research->authClient().sendVerificationCode({.email = params.email, .resetPassword = params.isReset});
    });
}

QCoro::Task<std::optional<Secret>> AuthRemoteDataSourceImpl::resetPassword(UserResetPasswordParams params)
{
    return remoteCall(kSource, "resetPassword",
                      [research = research_, params = std::move(params)]() -> QCoro::Task<std::optional<Secret>> {
        // Here the confirmation is the caller's own value, unlike at sign-up, so a mismatch does
        // reach the client.
        ResetPasswordParams reset{.email = params.email,
                                  .token = params.token,
                                  .password = params.password,
                                  .passwordConfirmation = params.confirmPassword};
        const std::optional<QString> token = co_await research->authClient().resetPassword(std::move(reset));
        // A returned token is wrapped in Secret before it leaves this layer; no token gives an
        // empty optional, which is a normal result and not an error.
        co_return token ? std::optional<Secret>(Secret(*token)) : std::nullopt;
    });
}

QCoro::Task<bool> AuthRemoteDataSourceImpl::accountExist(UserAccountExistParams params)
{
    return remoteCall(kSource, "accountExist", [research = research_, params = std::move(params)] {
        return research->authClient().accountExist(params.email);
    });
}

QCoro::Task<User> AuthRemoteDataSourceImpl::updateAccount(UserUpdateAccountParams params)
{
    return remoteCall(kSource, "updateAccount",
                      [research = research_, params = std::move(params)]() -> QCoro::Task<User> {
        // The fields are forwarded without a check on this side. The returned User is read from
        // the answer, not from the fields sent.
        const Json payload = co_await research->authClient().updateAccount(params.fields);
        co_return UserModel::fromJson(payload);
    });
}

QCoro::Task<CountriesResponse> AuthRemoteDataSourceImpl::getCountries(GetCountriesParams params)
{
    return remoteCall(kSource, "getCountries",
                      [research = research_, params = std::move(params)]() -> QCoro::Task<CountriesResponse> {
        // Asks for countries by ascending name. The query carries the caller's limit and page, so
        // the answer covers what those select and not necessarily the whole list.
        const Json answer = co_await research->databaseClient().getRecords(
            listQuery(QStringLiteral("res.country"), QStringLiteral("name asc"), countrySpecification(), params));
        co_return CountriesResponse::fromJson(answer);
    });
}

QCoro::Task<AcademicProgramResponse> AuthRemoteDataSourceImpl::getPrograms(GetProgramsParams params)
{
    return remoteCall(kSource, "getPrograms",
                      [research = research_, params = std::move(params)]() -> QCoro::Task<AcademicProgramResponse> {
        // Differs from the countries in its model, its specification and its order: programs are
        // asked for with the highest id first.
        const Json answer = co_await research->databaseClient().getRecords(
            listQuery(QStringLiteral("academic.program"), QStringLiteral("id desc"),
                      academicProgramSpecification(), params));
        co_return AcademicProgramResponse::fromJson(answer);
    });
}

} // namespace velmora
