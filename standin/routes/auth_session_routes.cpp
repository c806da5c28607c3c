/*
 * Opens and renews sessions for callers who have none yet, so its routes are public. Each handler
 * first checks the database named in the params, then establishes who is calling: by password, by
 * creating an account, by an outside provider's token or by a refresh token. All of them end in
 * the shared issuer, which gets a user id for a new session, or a user id and session id for a
 * renewed one.
 */
#include "accounts/accounts.h"
#include "accounts/password_policy.h"
#include "crypto/password_hash.h"
#include "http/params.h"
#include "http/route_table.h"
#include "routes/routes.h"
#include "rpc_error.h"

namespace velmora::standin {
namespace {

// The login is normalized before it is used, so the throttle and the credential lookup work with
// the same key. The pause is tested before the password, which means that a paused login is
// refused whatever password it sends.
Json signIn(Accounts& accounts, const Json& params)
{
    accounts.checkDatabase(params);
    const std::string login = normalizedLogin(params::requireText(params, "login"));
    const std::string password = params::requireText(params, "password");
    if (accounts.throttle.isPaused(login)) {
        throw rpc_errors::userError("Too many failed sign-ins. Please try again in a few minutes.");
    }
    const auto credential = accounts.credentials.byLogin(login);
    // An unknown login, an account without a password and a wrong password get the same error and
    // each count as a failure. The order of the tests also keeps the empty optionals from being
    // dereferenced.
    if (!credential || !credential->passwordHash || !verifyPassword(password, *credential->passwordHash)) {
        accounts.throttle.recordFailure(login);
        throw rpc_errors::accessDenied();
    }
    // A success wipes the count, so occasional typing errors do not add up to a pause over time.
    accounts.throttle.clear(login);
    return accounts.issuer.signIn(credential->uid);
}

// The client sends a blank name; the address's local part stands in until the profile is completed.
std::string nameFor(const std::string& given, const std::string& login)
{
    // With the "@" at index 3, the first three characters of the login become the name. Without an
    // "@", find returns npos and substr keeps the whole login.
    const QString trimmed = QString::fromStdString(given).trimmed();
    return trimmed.isEmpty() ? login.substr(0, login.find('@')) : trimmed.toStdString();
}

Json signUp(Accounts& accounts, const Json& params)
{
    accounts.checkDatabase(params);
    const std::string login = normalizedLogin(params::requireText(params, "login"));
    const std::string password = params::requireText(params, "password");
    checkEmailAddress(login);
    // A missing confirmation is passed as empty text, not as nullopt, so leaving the field out is
    // not the same as a request that needs none.
    checkNewPassword(password, params::optionalText(params, "confirm_password").value_or(""));
    if (accounts.credentials.byLogin(login)) {
        throw rpc_errors::userError("An account with this email already exists.");
    }
    const AccountIds ids = accounts.create(
        {login, nameFor(params::optionalText(params, "name").value_or(""), login), password, false, std::nullopt});
    // The credential is read back by the new id and dereferenced directly, which relies on create
    // having stored it. The session below is opened without waiting for the code to be entered.
    accounts.sendCode(*accounts.credentials.byUid(ids.uid), CodePurpose::ConfirmAccount);
    return accounts.issuer.signIn(ids.uid);
}

Json oauthSignIn(Accounts& accounts, const Json& params)
{
    accounts.checkDatabase(params);
    if (params::requireText(params, "provider") != "google") {
        throw rpc_errors::userError("This sign-in provider is not supported.");
    }
    const auto identity = accounts.oauth.identityOf(params::requireText(params, "access_token"));
    if (!identity) {
        throw rpc_errors::accessDenied("the sign-in provider did not confirm this person");
    }
    // The provider's subject is looked up before the email, so a linked person is still recognised
    // after their address at the provider has changed.
    if (const auto linked = accounts.credentials.byOauthUid(identity->subject)) {
        return accounts.issuer.signIn(linked->uid);
    }
    // An account of that address that the provider did not make was made with a password: the
    // provider's word is no proof that the person knows it.
    if (accounts.credentials.byLogin(identity->email)) {
        throw rpc_errors::userError("An account with this email already exists. Please sign in with your password.");
    }
    const AccountIds ids = accounts.create({identity->email, identity->name, std::nullopt, true, identity->subject});
    return accounts.issuer.signIn(ids.uid);
}

Json refresh(Accounts& accounts, const Json& params)
{
    accounts.checkDatabase(params);
    const auto spent = accounts.sessions.spendRefreshToken(params::requireText(params, "refresh_token"));
    if (!spent) {
        throw rpc_errors::sessionExpired();
    }
    // Uses the session id found with the token, so the client carries on in that session instead
    // of opening another through signIn.
    return accounts.issuer.reissue(spent->uid, spent->sid);
}

} // namespace

void registerAuthSessionRoutes(RouteTable& routes, Accounts& accounts)
{
    routes.addPublic("auth/signin", [&accounts](const Json& params) { return signIn(accounts, params); });
    routes.addPublic("auth/signup", [&accounts](const Json& params) { return signUp(accounts, params); });
    routes.addPublic("auth/oauth_signin", [&accounts](const Json& params) { return oauthSignIn(accounts, params); });
    routes.addPublic("auth/refresh-token", [&accounts](const Json& params) { return refresh(accounts, params); });
}

} // namespace velmora::standin
