#pragma once

// The stand-in's own test OAuth provider, so the client's browser sign-in runs end to end:
// the authorization endpoint sends the browser straight back to the client's loopback redirect
// address with a code and the state; the token endpoint swaps the code for an access token after
// checking the PKCE verifier (S256); "auth/oauth_signin" accepts only access tokens issued here.
// It vouches only for its own test people (testPeople()), never for an address it does not own.

#include <QUrl>
#include <QUrlQuery>

#include <optional>
#include <string>
#include <vector>

namespace velmora::standin {

class Clock;
class SqliteDatabase;

struct OauthIdentity {
    std::string email;
    std::string name;
    std::string subject; // the provider's stable id of the person
};

// A refused OAuth request: the HTTP status and the OAuth error code ("invalid_request"...).
struct OauthError {
    int status;
    std::string error;
    std::string description;
};

class OauthProvider {
public:
    OauthProvider(SqliteDatabase& database, const Clock& clock, std::string clientId)
        : database_(database), clock_(clock), clientId_(std::move(clientId))
    {
    }

    // Where to send the browser: the redirect address with "code" and "state" (or "error").
    // "login_hint" picks one of the test people, the first without one; any other address is
    // answered with "access_denied". Throws OauthError when the client or the redirect address
    // cannot be trusted.
    QUrl authorize(const QUrlQuery& query);

    // The token endpoint's JSON answer for a form-encoded request; throws OauthError.
    std::string exchange(const QUrlQuery& form);

    // The person an access token was issued for, while it is valid.
    std::optional<OauthIdentity> identityOf(const std::string& accessToken) const;

    // The provider's own people, the default one first.
    static const std::vector<OauthIdentity>& testPeople();

private:
    SqliteDatabase& database_;
    const Clock& clock_;
    std::string clientId_;
};

} // namespace velmora::standin
