/*
 * Runs the account operations against the server and keeps the signed session they yield. An
 * answer that carries a token ends in storeSession, which verifies it, checks the payload, takes
 * the session turn, compares the counters and only then writes the payload and the token and tells
 * the observer. logout takes the same turn and advances both counters, which is how an answer
 * still on its way is later recognised as late. currentSession only reads the store and judges the
 * expiry against the clock.
 */
#include "core/services/research/api/auth_client.h"

#include "core/common/models/user_model.h"
#include "core/error/exceptions.h"
#include "core/services/research/api/google_sign_in.h"
#include "core/services/secure_storage/secure_storage_service.h"
#include "core/utils/json_reading.h"

#include <QDateTime>

#include <exception>

namespace velmora {

Q_LOGGING_CATEGORY(lcAuth, "velmora.auth")

namespace {

// Checks only that the answer is a text; the signature is checked later, in storeSession.
Secret tokenFrom(const Json& data)
{
    if (!data.is_string()) {
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the reply holds no session token"));
    }
    return Secret(QString::fromStdString(data.get<std::string>()));
}

bool flagFrom(const Json& data)
{
    if (!data.is_boolean()) {
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the reply is not yes or no"));
    }
    return data.get<bool>();
}

// A session payload that the application can use: a numeric expiry and a user.
void checkSessionPayload(const Json& payload)
{
    // currentSession can only judge a numeric expiry, so a payload without one is refused before
    // it is stored.
    const Json* expiry = json::find(payload, "exp");
    if (!expiry || !expiry->is_number()) {
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the session has no numeric \"exp\""));
    }
    // The user read here is thrown away: this is a trial reading, and whatever it throws becomes
    // one kind of failure with the cause in its text.
    try {
        UserModel::fromJson(payload);
    } catch (...) {
        throw FailureException(FailureKind::UnreadableReply,
                               QStringLiteral("the session does not read as a user: %1").arg(errorText(std::current_exception())));
    }
}

// Stores and sign-outs lock on this one key, which is what makes them exclude each other.
QString sessionKey()
{
    return QStringLiteral("session");
}

Json optionalText(const std::optional<QString>& text)
{
    return text ? Json(*text) : Json(nullptr);
}

Json optionalSecret(const std::optional<Secret>& secret)
{
    return secret ? Json(secret->reveal()) : Json(nullptr);
}

} // namespace

// An empty clock is replaced by the system's, so currentSession calls clock_ without testing it.
// The ApiClient is kept as a plain pointer and must outlive this object.
AuthClient::AuthClient(ApiClient& api, QString database, std::shared_ptr<SecureStorageService> storage,
                       std::shared_ptr<GoogleSignIn> googleSignIn, TokenVerifier verifier, Clock clock)
    : api_(&api)
    , database_(std::move(database))
    , storage_(std::move(storage))
    , googleSignIn_(std::move(googleSignIn))
    , verifier_(std::move(verifier))
    , clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentSecsSinceEpoch(); }))
{
}

QCoro::Task<Json> AuthClient::post(QString route, Json params)
{
    co_return co_await api_->call(std::move(params), std::move(route));
}

QCoro::Task<Json> AuthClient::postForSession(QString route, Json params)
{
    const Json data = co_await post(std::move(route), std::move(params));
    co_return co_await returnSession(tokenFrom(data));
}

QCoro::Task<Json> AuthClient::login(LoginParams params)
{
    Json body = Json::object();
    body["login"] = params.login;
    body["password"] = params.password.reveal();
    body["db"] = database_;
    co_return co_await postForSession(QStringLiteral("auth/signin"), std::move(body));
}

QCoro::Task<Json> AuthClient::registerAccount(RegisterParams params)
{
    Json body = Json::object();
    body["name"] = " ";
    body["login"] = params.login;
    body["password"] = params.password.reveal();
    body["confirm_password"] = params.passwordConfirmation.reveal();
    body["db"] = database_;
    co_return co_await postForSession(QStringLiteral("auth/signup"), std::move(body));
}

QCoro::Task<std::optional<Json>> AuthClient::googleSignIn()
{
    const QStringList scopes{QStringLiteral("email"), QStringLiteral("profile")};
    const auto account = co_await googleSignIn_->signIn(scopes);
    if (!account) {
        co_return std::nullopt;
    }
    // Google's token is only passed on; the session that gets stored is built from the token the
    // server answers with.
    Json body = Json::object();
    body["access_token"] = account->accessToken.reveal();
    body["provider"] = "google";
    body["db"] = database_;
    co_return co_await postForSession(QStringLiteral("auth/oauth_signin"), std::move(body));
}

QCoro::Task<Json> AuthClient::loginWithRefreshToken()
{
    const auto session = co_await storage_->getJsonSession();
    if (!session) {
        throw FailureException(FailureKind::SessionExpired, QString::fromUtf8(kNoSessionToRefresh));
    }
    // Read before the request leaves. If the count is 4 here and a login or a sign-out makes it 5
    // during the request, storeSession refuses the answer because 4 is not 5.
    const quint64 leftAt = sessionChanges_;
    Json body = Json::object();
    body["refresh_token"] = json::unchanged(*session, "refresh_token");
    body["db"] = database_;
    const Json data = co_await post(QStringLiteral("auth/refresh-token"), std::move(body));
    co_return co_await storeSession(tokenFrom(data), leftAt);
}

QCoro::Task<Json> AuthClient::changePassword(ChangePasswordParams params)
{
    Json body = Json::object();
    body["old_password"] = params.oldPassword.reveal();
    body["new_password"] = params.newPassword.reveal();
    co_return co_await postForSession(QStringLiteral("auth/change-password"), std::move(body));
}

QCoro::Task<Json> AuthClient::updateAccount(Json values)
{
    co_return co_await postForSession(QStringLiteral("auth/profile-update"), std::move(values));
}

QCoro::Task<std::optional<QString>> AuthClient::resetPassword(ResetPasswordParams params)
{
    Json body = Json::object();
    body["email"] = optionalText(params.email);
    body["token"] = optionalSecret(params.token);
    body["password"] = optionalSecret(params.password);
    body["confirm_password"] = optionalSecret(params.passwordConfirmation);
    const Json data = co_await post(QStringLiteral("auth/reset-password"), std::move(body));
    // Null is a valid answer and becomes nothing; a number, a flag, a list or a map fails just
    // below.
    if (data.is_null()) {
        co_return std::nullopt;
    }
    if (!data.is_string()) {
        throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the reply is not a text"));
    }
    co_return QString::fromStdString(data.get<std::string>());
}

QCoro::Task<bool> AuthClient::accountExist(QString email)
{
    Json body = Json::object();
    body["email"] = email;
    co_return flagFrom(co_await post(QStringLiteral("auth/account-exist"), std::move(body)));
}

QCoro::Task<bool> AuthClient::sendVerificationCode(VerificationCodeParams params)
{
    Json body = Json::object();
    body["email"] = params.email;
    body["reset_password"] = params.resetPassword;
    co_return flagFrom(co_await post(QStringLiteral("auth/send-verification-code"), std::move(body)));
}

QCoro::Task<bool> AuthClient::verifyAccount(VerifyAccountParams params)
{
    Json body = Json::object();
    body["email"] = params.email;
    body["code"] = params.code.reveal();
    // The answer is checked to be a flag before the store is read, so an unreadable reply leaves
    // the session as it was.
    const bool verified = flagFrom(co_await post(QStringLiteral("auth/verify-account"), std::move(body)));
    const auto session = co_await storage_->getJsonSession();
    if (session) {
        const Json stored = json::unchanged(*session, "verified");
        // Null passes this test and is then handled like false, so the answer is recorded for it
        // too.
        if (!stored.is_null() && !stored.is_boolean()) {
            throw FailureException(FailureKind::Storage, QStringLiteral("the stored session's \"verified\" is not a flag"));
        }
        // A stored true is never overwritten from here: with true stored and false answered, the
        // session keeps true while the caller still receives false.
        if (stored != true) {
            Json change = Json::object();
            change["verified"] = verified;
            co_await keepForRun(storage_->updateSession(std::move(change)));
        }
    }
    co_return verified;
}

QCoro::Task<Json> AuthClient::returnSession(Secret token)
{
    co_return co_await storeSession(std::move(token), std::nullopt);
}

// Hands over no count of session changes, so another session stored in the meantime does not block
// this one; only a sign-out does.
QCoro::Task<Json> AuthClient::returnSessionUnlessSignedOut(Secret token, quint64 signOutsBefore)
{
    co_return co_await storeSession(std::move(token), std::nullopt, signOutsBefore);
}

QCoro::Task<Json> AuthClient::storeSession(Secret token, std::optional<quint64> onlyAt,
                                           std::optional<quint64> signOutsBefore)
{
    // Verifying and checking come before the turn is asked for, so a bad token throws without
    // waiting and without moving a counter.
    Json payload = decodeToken(token);
    checkSessionPayload(payload);
    // Held until the function ends, across both writes, so that no sign-out or other store can
    // come between the payload and its token.
    const auto turn = co_await sessionTurns_.acquire(sessionKey());
    // The counts are compared after the turn is taken, because whoever held it before may have
    // stored or deleted a session while this call waited.
    if (onlyAt && *onlyAt != sessionChanges_) {
        throw FailureException(FailureKind::SessionExpired,
                               QStringLiteral("the session changed while it was being refreshed; the answer is dropped"));
    }
    if (signOutsBefore && *signOutsBefore != signOuts_) {
        throw FailureException(FailureKind::SessionExpired,
                               QStringLiteral("a sign-out came while the new session was on its way; it is dropped"));
    }
    // A refresh counts its own store too, so of two refreshes that left at the same count only the
    // first is kept: both leave at 7, the first makes it 8 and the second is refused.
    ++sessionChanges_;
    // The payload is not moved into the store call, since the observer and the caller still need
    // it.
    co_await keepForRun(storage_->saveSession(payload));
    co_await keepForRun(storage_->saveToken(std::move(token)));
    // Called after both writes but with the turn still held, so a sign-out or store started by the
    // observer has to wait until this function ends.
    if (observer_) {
        observer_(payload);
    }
    co_return payload;
}

Json AuthClient::decodeToken(const Secret& token) const
{
    return verifier_.verify(token);
}

QCoro::Task<Json> AuthClient::currentSession()
{
    const auto session = co_await storage_->getJsonSession();
    const auto token = co_await storage_->getToken();
    // Both parts are required: a payload without its token, or a token without its payload, counts
    // as signed out.
    if (!session || !token) {
        co_return Json::object();
    }
    // An expiry equal to the clock is already over: with the clock at 1000, an "exp" of 1000 gives
    // the empty map, while 1000.5 still gives the session.
    const Json* expiry = json::find(*session, "exp");
    // Any JSON number is an expiry: the server may write it with or without a fraction.
    if (!expiry || !expiry->is_number() || expiry->get<double>() <= double(clock_())) {
        co_return Json::object();
    }
    co_return *session;
}

QCoro::Task<bool> AuthClient::logout()
{
    const auto turn = co_await sessionTurns_.acquire(sessionKey());
    // The two counts serve different callers: sessionChanges_ turns away a refresh under way,
    // signOuts_ a token handed to returnSessionUnlessSignedOut.
    ++sessionChanges_;
    ++signOuts_;
    // The observer is told before the deletions are tried, so it hears of the sign-out even when
    // the store then fails.
    if (observer_) {
        observer_(std::nullopt);
    }
    // A failure is kept and thrown only at the end, so a token that cannot be deleted does not
    // stop the session's deletion. When both fail, the second failure is the one reported.
    std::exception_ptr failure;
    try {
        co_await storage_->deleteToken();
    } catch (const SecureStoreError&) {
        failure = std::current_exception();
    }
    try {
        co_await storage_->deleteSession();
    } catch (const SecureStoreError&) {
        failure = std::current_exception();
    }
    // Comes before the kept failure is thrown, so a browser sign-in still waiting is ended in
    // either case.
    googleSignIn_->signOut();
    if (failure) {
        throw FailureException(FailureKind::Storage,
                               QStringLiteral("the stored session could not be deleted: %1").arg(errorText(failure)));
    }
    co_return true;
}

// Only a SecureStoreError is turned into a warning; any other exception from the change still
// reaches the caller.
QCoro::Task<void> AuthClient::keepForRun(QCoro::Task<void> change)
{
    try {
        co_await std::move(change);
    } catch (const SecureStoreError& error) {
        qCWarning(lcAuth).noquote() << "[AuthClient] The session holds for this run only:" << error.what();
    }
}

} // namespace velmora
