/*
 * Serves the public routes for looking up an account, mailing codes, confirming an address and
 * resetting a password. A reset takes several calls: resetPassword without a token mails a code
 * and opens a request, verifyAccount confirms the address with that code, and resetPassword with
 * the token sets the new password. Accounts holds the state these calls share, and most steps find
 * the account by its normalized login.
 */
#include "accounts/accounts.h"
#include "accounts/password_policy.h"
#include "http/params.h"
#include "http/route_table.h"
#include "routes/routes.h"
#include "rpc_error.h"

namespace velmora::standin {
namespace {

// Turns an unknown login into a user error, so callers can use the credential without testing it.
Credential existingAccount(Accounts& accounts, const std::string& email)
{
    auto credential = accounts.credentials.byLogin(email);
    if (!credential) {
        throw rpc_errors::userError("No account is registered with this email.");
    }
    return *credential;
}

Json accountExists(Accounts& accounts, const Json& params)
{
    return accounts.credentials.byLogin(params::requireText(params, "email")).has_value();
}

Json sendVerificationCode(Accounts& accounts, const Json& params)
{
    const Credential credential = existingAccount(accounts, normalizedLogin(params::requireText(params, "email")));
    if (params::flagOr(params, "reset_password", false)) {
        // A reset code is mailed again only while a request is open, so the first one has to come
        // from resetPassword.
        if (!accounts.resets.hasOpenRequest(credential.login)) {
            throw rpc_errors::userError("No password reset was requested for this email.");
        }
        accounts.sendCode(credential, CodePurpose::ResetPassword);
        return true;
    }
    // Confirming is refused for a verified account, but the reset branch above has returned before
    // this test.
    if (credential.verified) {
        throw rpc_errors::userError("This account is already verified.");
    }
    accounts.sendCode(credential, CodePurpose::ConfirmAccount);
    return true;
}

Json verifyAccount(Accounts& accounts, const Json& params)
{
    const std::string email = normalizedLogin(params::requireText(params, "email"));
    const std::string code = params::requireText(params, "code");
    // The purpose comes from the code itself, not from the client, and decides below whether a
    // reset moves on.
    const CodePurpose purpose = accounts.codes.confirm(email, code);
    const auto credential = accounts.credentials.byLogin(email);
    if (!credential) {
        throw rpc_errors::userError("No account is registered with this email.");
    }
    // Either code proves that the person receives mail at the address.
    accounts.credentials.markVerified(credential->uid);
    // A code for confirming the account does not confirm the address for a reset.
    if (purpose == CodePurpose::ResetPassword) {
        accounts.resets.confirmAddress(email);
    }
    return true;
}

// Without a token: opens a reset request for the address, mails it a code and answers the token.
// With a token: sets the new password, once the address confirmed its code.
Json resetPassword(Accounts& accounts, const Json& params)
{
    const auto email = params::optionalText(params, "email");
    const auto token = params::optionalText(params, "token");
    // An empty token counts as none and starts a new request.
    if (!token || token->empty()) {
        if (!email || email->empty()) {
            throw rpc_errors::invalidParams("The field \"email\" is required.");
        }
        const Credential credential = existingAccount(accounts, normalizedLogin(*email));
        accounts.sendCode(credential, CodePurpose::ResetPassword);
        return accounts.resets.open(credential.login);
    }
    const std::string password = params::requireText(params, "password");
    // The password is checked before the token is spent, so a refused password leaves the token
    // usable for another try. A missing confirmation is compared as an empty text.
    checkNewPassword(password, params::optionalText(params, "confirm_password").value_or(""));
    // The email is optional here; when given, it is passed on in normalized form with the token.
    const std::optional<std::string> boundTo = email && !email->empty() ? std::optional(normalizedLogin(*email))
                                                                        : std::nullopt;
    // The account is the one spend() returns for the token, not one looked up from the email.
    const Credential credential = existingAccount(accounts, accounts.resets.spend(*token, boundTo));
    accounts.credentials.setPasswordHash(credential.uid, accounts.hashPassword(password));
    // Every session of the account ends, so each device must sign in with the new password.
    // Sessions go by uid, the throttle by login.
    accounts.sessions.revokeAll(credential.uid);
    accounts.throttle.clear(credential.login);
    return "Your password has been reset. You can now sign in with your new password.";
}

} // namespace

// The handlers keep a reference to accounts, so it must outlive the route table.
void registerAuthCodeRoutes(RouteTable& routes, Accounts& accounts)
{
    routes.addPublic("auth/account-exist", [&accounts](const Json& params) { return accountExists(accounts, params); });
    routes.addPublic("auth/send-verification-code",
                     [&accounts](const Json& params) { return sendVerificationCode(accounts, params); });
    routes.addPublic("auth/verify-account", [&accounts](const Json& params) { return verifyAccount(accounts, params); });
    routes.addPublic("auth/reset-password", [&accounts](const Json& params) { return resetPassword(accounts, params); });
}

} // namespace velmora::standin
