#pragma once

#include "core/data/keyed_lock.h"
#include "core/services/research/api/api_client.h"
#include "core/services/research/api/change_password_params.h"
#include "core/services/research/utils/token_verifier.h"
#include "core/utils/json.h"
#include "core/utils/secret.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(lcAuth)

class GoogleSignIn;
class SecureStorageService;

// The parameters of the account operations. Named members, so no caller can swap two texts.
struct LoginParams {
    QString login;
    Secret password;
};

struct RegisterParams {
    QString login;
    Secret password;
    Secret passwordConfirmation;
};

// Each member may be absent; an absent one is sent as null.
struct ResetPasswordParams {
    std::optional<QString> email;
    std::optional<Secret> token;
    std::optional<Secret> password;
    std::optional<Secret> passwordConfirmation;
};

struct VerificationCodeParams {
    QString email;
    // The code is for a password reset rather than for verifying the account.
    bool resetPassword = false;
};

struct VerifyAccountParams {
    QString email;
    Secret code;
};

// The account routes under "auth/" and the signed session they return. Every route that returns a
// signed token verifies it, stores it with its payload (the session) and yields the payload; the
// store's writes are awaited, so the session is in place when the operation returns.
//
// Stores and deletions of the session take turns and are counted: a refresh answer is stored only
// when no other session was stored or deleted since its request left, so a late answer never
// revives a signed-out session nor replaces another sign-in's.
class AuthClient {
public:
    static constexpr auto kNoSessionToRefresh = "⚠️ [Auth] No session found. Cannot refresh token.";

    // Seconds since the epoch, now. Tests give their own clock.
    using Clock = std::function<qint64()>;
    // Told of every new stored session (its payload), and of its deletion (nothing).
    using SessionObserver = std::function<void(const std::optional<Json>& payload)>;

    AuthClient(ApiClient& api, QString database, std::shared_ptr<SecureStorageService> storage,
               std::shared_ptr<GoogleSignIn> googleSignIn, TokenVerifier verifier, Clock clock = {});

    QCoro::Task<Json> login(LoginParams params);
    // Signs up ("register" is a keyword of C++) with the e-mail as login; the name is sent as one space.
    QCoro::Task<Json> registerAccount(RegisterParams params);
    // Nothing when the user cancels the Google sign-in (no request is sent then).
    QCoro::Task<std::optional<Json>> googleSignIn();
    QCoro::Task<Json> loginWithRefreshToken();
    QCoro::Task<Json> changePassword(ChangePasswordParams params);
    // Sends the caller's profile fields unchanged.
    QCoro::Task<Json> updateAccount(Json values);
    QCoro::Task<std::optional<QString>> resetPassword(ResetPasswordParams params);
    QCoro::Task<bool> accountExist(QString email);
    QCoro::Task<bool> sendVerificationCode(VerificationCodeParams params);
    // Also records the answer as the stored session's "verified" while that is not yet true.
    QCoro::Task<bool> verifyAccount(VerifyAccountParams params);

    // Verifies the token, stores the payload as the session and the token as the bearer token, and
    // returns the payload. A failure of the operating system's store leaves the session held for this
    // run only (the storage service reports it). An invalid token, or a payload without a numeric
    // "exp" or that does not read as a user, stores nothing and throws (unreadable reply).
    QCoro::Task<Json> returnSession(Secret token);
    // How many sign-outs this client has made; a call that answers with a new session of the signed-in
    // person reads it before it leaves and hands it to returnSessionUnlessSignedOut.
    quint64 signOuts() const { return signOuts_; }
    // Like returnSession, unless a sign-out came since `signOutsBefore` (then throws session expired,
    // storing nothing): a late answer never brings a signed-out session back.
    QCoro::Task<Json> returnSessionUnlessSignedOut(Secret token, quint64 signOutsBefore);
    // The payload of a token whose RS256 signature verifies; throws FailureException(unreadable reply, "Invalid Token").
    Json decodeToken(const Secret& token) const;
    // The stored session while both it and the token are stored and its "exp" is later than now (in
    // whole seconds); otherwise the empty map. Nothing is sent to the server.
    QCoro::Task<Json> currentSession();
    // Deletes the stored token and session and ends the Google sign-in. Throws when the store could not
    // delete them, so a failed sign-out is never reported as done.
    QCoro::Task<bool> logout();

    // The one observer of the stored session (the refresh schedule); none to stop observing.
    void observeSession(SessionObserver observer) { observer_ = std::move(observer); }

private:
    QCoro::Task<Json> post(QString route, Json params);
    // Posts a route that answers with a signed token and returns the stored session's payload.
    QCoro::Task<Json> postForSession(QString route, Json params);
    // Stores a verified payload and its token, unless `onlyAt` is given and sessions were stored or
    // deleted since that count (then throws, storing nothing).
    // Stores nothing either (and throws) when `signOutsBefore` is given and a sign-out came since.
    QCoro::Task<Json> storeSession(Secret token, std::optional<quint64> onlyAt,
                                   std::optional<quint64> signOutsBefore = std::nullopt);
    // Awaits a store change; when the operating system's store fails, the change holds for this run.
    static QCoro::Task<void> keepForRun(QCoro::Task<void> change);

    ApiClient* api_;
    QString database_;
    std::shared_ptr<SecureStorageService> storage_;
    std::shared_ptr<GoogleSignIn> googleSignIn_;
    TokenVerifier verifier_;
    Clock clock_;
    SessionObserver observer_;
    // Stores and deletions of the session, counted; they take turns under one key.
    quint64 sessionChanges_ = 0;
    quint64 signOuts_ = 0;
    KeyedLock sessionTurns_;
};

} // namespace velmora
