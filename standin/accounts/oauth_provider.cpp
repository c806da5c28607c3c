/*
 * Plays an OAuth provider for a fixed set of test people, using the authorization code flow with
 * PKCE. authorize answers at once, with no sign-in page, by adding a one-time code to the redirect
 * address; exchange trades that code and its verifier for an access token; identityOf turns the
 * token into a person. The steps are linked only through the oauth_grants and oauth_access_tokens
 * tables, which hold hashes of codes and tokens, so the plain values exist only in the answers.
 */
#include "accounts/oauth_provider.h"

#include "accounts/account_limits.h"
#include "accounts/credential_store.h"
#include "clock.h"
#include "crypto/secrets.h"
#include "json.h"
#include "storage/sqlite_database.h"

#include <QCryptographicHash>
#include <QHostAddress>

namespace velmora::standin {
namespace {

bool isLoopbackRedirect(const QUrl& url)
{
    if (!url.isValid() || url.scheme() != QLatin1String("http") || url.port() <= 0 || !url.fragment().isEmpty()) {
        return false;
    }
    if (url.host() == QLatin1String("localhost")) {
        return true;
    }
    const QHostAddress host(url.host());
    return !host.isNull() && host.isLoopback();
}

// A missing key gives an empty string, the same as an empty value. A "+" stays a plus, since
// QUrlQuery does not read it as a space.
std::string text(const QUrlQuery& query, const char* key)
{
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toStdString();
}

// The S256 rule of PKCE: SHA-256 of the verifier in URL-style base64 without padding, which makes
// 43 characters. The client computes the same, so any change here breaks the comparison in
// exchange.
std::string challengeOf(const std::string& verifier)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

// The provider's stable id of the person.
std::string subjectOf(const std::string& email)
{
    return "sub-" + sha256Hex(email).substr(0, 20);
}

// The test person of the address, if it is one.
std::optional<OauthIdentity> testPersonOf(const std::string& email)
{
    const std::string login = normalizedLogin(email);
    for (const OauthIdentity& person : OauthProvider::testPeople()) {
        if (person.email == login) {
            return person;
        }
    }
    return std::nullopt;
}

} // namespace

// Made once, at the first call. The order matters: authorize picks the first person when no hint
// is given.
const std::vector<OauthIdentity>& OauthProvider::testPeople()
{
    static const std::vector<OauthIdentity> people = [] {
        std::vector<OauthIdentity> made;
        for (const auto& [email, name] : {std::pair{"oauth.demo@velmora.test", "Oscar Demo"},
                                          std::pair{"oauth.guest@velmora.test", "Gwen Guest"}}) {
            made.push_back(OauthIdentity{email, name, subjectOf(email)});
        }
        return made;
    }();
    return people;
}

// Errors are reported in two ways. Until the client and the redirect address have been checked
// they are thrown, as there is no accepted address to answer to; after that they travel back in
// the redirect's "error" item.
QUrl OauthProvider::authorize(const QUrlQuery& query)
{
    QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    if (text(query, "client_id") != clientId_) {
        throw OauthError{400, "unauthorized_client", "Unknown client."};
    }
    if (!isLoopbackRedirect(redirect)) {
        throw OauthError{400, "invalid_request", "The redirect address must be a loopback http address."};
    }
    // Starts from the redirect address's own query, so items it already carries survive beside the
    // answer.
    QUrlQuery answer(redirect);
    const std::string challenge = text(query, "code_challenge");
    const std::string hint = text(query, "login_hint");
    const auto person = hint.empty() ? std::optional(testPeople().front()) : testPersonOf(hint);
    if (text(query, "response_type") != "code") {
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("unsupported_response_type"));
    } else if (challenge.empty() || text(query, "code_challenge_method") != "S256") {
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("invalid_request"));
    } else if (!person) {
        // A hint names whom the browser would sign in as, not who is there: only the provider's own
        // people are vouched for.
        answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    } else {
        const std::string code = randomToken();
        // The address is stored fully encoded, and exchange encodes the one it receives in the
        // same way, so two encodings of one address still match.
        database_.run("INSERT INTO oauth_grants (code_hash, client_id, redirect_uri, code_challenge, email, name, "
                      "expires_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      sha256Hex(code), clientId_, redirect.toString(QUrl::FullyEncoded).toStdString(), challenge,
                      person->email, person->name, clock_.now() + account_limits::kOauthCodeLifetime);
        answer.addQueryItem(QStringLiteral("code"), QString::fromStdString(code));
    }
    // Sent back with errors as well as codes. The value is not fully decoded, because addQueryItem
    // expects encoded text and would misread a bare percent sign.
    if (query.hasQueryItem(QStringLiteral("state"))) {
        answer.addQueryItem(QStringLiteral("state"), query.queryItemValue(QStringLiteral("state")));
    }
    redirect.setQuery(answer);
    return redirect;
}

// Spends the code first, then checks that it belongs to this client, address and verifier, and
// only then stores a token.
std::string OauthProvider::exchange(const QUrlQuery& form)
{
    if (text(form, "grant_type") != "authorization_code") {
        throw OauthError{400, "unsupported_grant_type", "Only authorization codes are accepted."};
    }
    struct Grant {
        std::string clientId, redirectUri, challenge, email, name;
    };
    // A code is spent by the first try, right or wrong.
    const auto grant = database_.transaction([&]() -> std::optional<Grant> {
        const std::string codeHash = sha256Hex(text(form, "code"));
        // Looking the code up and marking it used share one transaction, so the same code cannot
        // be found unused twice. Unknown, used and expired codes all simply give no row.
        auto row = database_.query("SELECT client_id, redirect_uri, code_challenge, email, name FROM oauth_grants "
                                   "WHERE code_hash = ? AND used = 0 AND expires_at > ?",
                                   codeHash, clock_.now());
        if (!row.step()) {
            return std::nullopt;
        }
        Grant found{row.text(0), row.text(1), row.text(2), row.text(3), row.text(4)};
        database_.run("UPDATE oauth_grants SET used = 1 WHERE code_hash = ?", codeHash);
        return found;
    });
    if (!grant) {
        throw OauthError{400, "invalid_grant", "The code is unknown, spent or expired."};
    }
    const QUrl redirect(form.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    // By now the code is already marked used, so a caller with a wrong verifier has to start again
    // from authorize.
    if (grant->clientId != text(form, "client_id")
        || grant->redirectUri != redirect.toString(QUrl::FullyEncoded).toStdString()
        || !sameSecret(grant->challenge, challengeOf(text(form, "code_verifier")))) {
        throw OauthError{400, "invalid_grant", "The code does not match this client, address or verifier."};
    }
    const std::string accessToken = randomToken();
    database_.run("INSERT INTO oauth_access_tokens (token_hash, email, name, subject, expires_at) VALUES (?, ?, ?, ?, ?)",
                  sha256Hex(accessToken), grant->email, grant->name, subjectOf(grant->email),
                  clock_.now() + account_limits::kOauthAccessLifetime);
    // expires_in is 3600 seconds, the same lifetime that was added to the clock for the stored
    // row.
    return Json{{"access_token", accessToken},
                {"token_type", "Bearer"},
                {"expires_in", int(account_limits::kOauthAccessLifetime)},
                {"scope", "email profile"}}
        .dump();
}

// Reading does not spend the token: it works repeatedly until its expiry time, and from that
// moment on gives none, as an unknown token does.
std::optional<OauthIdentity> OauthProvider::identityOf(const std::string& accessToken) const
{
    auto row = database_.query(
        "SELECT email, name, subject FROM oauth_access_tokens WHERE token_hash = ? AND expires_at > ?",
        sha256Hex(accessToken), clock_.now());
    if (!row.step()) {
        return std::nullopt;
    }
    return OauthIdentity{row.text(0), row.text(1), row.text(2)};
}

} // namespace velmora::standin
