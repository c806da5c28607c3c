#include "auth_test_support.h"

#include <QCryptographicHash>
#include <QUrlQuery>

namespace velmora::test {
namespace {

// Nothing has to listen on this port: the client does not follow redirects, and the tests only
// read the Location header.
const QString kRedirect = QStringLiteral("http://127.0.0.1:50123/callback");

class Oauth : public AuthTest {
protected:
    QString challengeOf(const QByteArray& verifier) const
    {
        // The S256 challenge is the URL-safe Base64 of the verifier's SHA-256 without padding, so
        // the 32 hash bytes become 43 characters. With padding or the standard alphabet it would
        // not match what PKCE prescribes.
        return QString::fromLatin1(QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                       .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    }

    // The browser's visit to the authorization endpoint; returns the address it is sent back to.
    QUrl authorize(const QString& redirect, const QString& challenge, const QString& loginHint = {})
    {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
        query.addQueryItem(QStringLiteral("client_id"), QStringLiteral("velmora-desktop"));
        query.addQueryItem(QStringLiteral("redirect_uri"), redirect);
        query.addQueryItem(QStringLiteral("scope"), QStringLiteral("email profile"));
        query.addQueryItem(QStringLiteral("state"), QStringLiteral("st4te"));
        query.addQueryItem(QStringLiteral("code_challenge"), challenge);
        query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        if (!loginHint.isEmpty()) {
            query.addQueryItem(QStringLiteral("login_hint"), loginHint);
        }
        const HttpResult result = client.get(QStringLiteral("/oauth/authorize?") + query.toString(QUrl::FullyEncoded));
        // Kept in the fixture because the return value only carries the address. Each call
        // overwrites it, so check it before the next visit.
        lastStatus = result.status;
        // Without a Location header this is an empty URL, and codeIn then gives an empty string.
        return QUrl::fromEncoded(result.location);
    }

    // The redirect address is sent again because the code is bound to the one used at
    // authorization; the parameter lets a test send a different one.
    HttpResult exchange(const QString& code, const QByteArray& verifier, const QString& redirect = kRedirect)
    {
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
        form.addQueryItem(QStringLiteral("code"), code);
        form.addQueryItem(QStringLiteral("redirect_uri"), redirect);
        form.addQueryItem(QStringLiteral("client_id"), QStringLiteral("velmora-desktop"));
        form.addQueryItem(QStringLiteral("code_verifier"), QString::fromLatin1(verifier));
        return client.post(QStringLiteral("/oauth/token"), form.toString(QUrl::FullyEncoded).toUtf8(),
                           "application/x-www-form-urlencoded");
    }

    Json oauthSignIn(const std::string& accessToken)
    {
        return call("auth/oauth_signin", {{"access_token", accessToken}, {"provider", "google"}, {"db", "velmora"}});
    }

    static QString codeIn(const QUrl& url) { return QUrlQuery(url).queryItemValue(QStringLiteral("code")); }

    // PKCE asks for 43 to 128 characters; this one has 53. The challenge sent at authorization and
    // the verifier sent at the exchange must both come from it.
    const QByteArray verifier = "a-long-random-verifier-of-at-least-43-characters-0123";
    int lastStatus = 0;
};

TEST_F(Oauth, TheBrowserSignInRunsEndToEnd)
{
    const QUrl back = authorize(kRedirect, challengeOf(verifier));
    EXPECT_EQ(lastStatus, 302);
    // With the query removed, the address must be exactly the one that was asked for; the code and
    // state are only added as query items.
    EXPECT_EQ(back.toString(QUrl::RemoveQuery), kRedirect);
    EXPECT_EQ(QUrlQuery(back).queryItemValue(QStringLiteral("state")), QStringLiteral("st4te"));

    const HttpResult token = exchange(codeIn(back), verifier);
    ASSERT_EQ(token.status, 200) << token.body.toStdString();
    EXPECT_EQ(token.json()["token_type"], "Bearer");

    // The sign-in's data is a token string, and payloadOf reads the account's claims out of it.
    const Json payload = payloadOf(dataOf(oauthSignIn(token.json()["access_token"])).get<std::string>());
    EXPECT_EQ(payload["verified"], true);
    EXPECT_TRUE(payload["oauth_uid"].is_string());
    EXPECT_EQ(payload["partner"]["email"], "oauth.demo@velmora.test");

    // The same person signs in to the same account the next time.
    const QUrl again = authorize(kRedirect, challengeOf(verifier));
    const Json second = payloadOf(
        dataOf(oauthSignIn(exchange(codeIn(again), verifier).json()["access_token"])).get<std::string>());
    // A second full run uses a fresh code and access token, so an equal uid shows that the account
    // was found again and not created twice.
    EXPECT_EQ(second["uid"], payload["uid"]);
}

TEST_F(Oauth, OnlyTheProvidersOwnTestPeopleSignIn)
{
    struct Case {
        QString hint;
        std::string signedIn; // empty: the provider refuses to vouch for the address
    };
    const std::vector<Case> cases = {
        {QString(), "oauth.demo@velmora.test"},
        {QStringLiteral("oauth.guest@velmora.test"), "oauth.guest@velmora.test"},
        {QStringLiteral(" OAuth.Guest@Velmora.TEST "), "oauth.guest@velmora.test"},
        {QString::fromStdString(demo().email), ""},
        {QString::fromStdString(standin::unverifiedDemoAccount().email), ""},
        {QStringLiteral("someone@elsewhere.test"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint.toStdString());
        const QUrl back = authorize(kRedirect, challengeOf(verifier), c.hint);
        EXPECT_EQ(lastStatus, 302);
        if (c.signedIn.empty()) {
            // A refusal is also a 302 back to the client, with an error in place of the code and
            // the state still returned so the client can match it to its request.
            EXPECT_EQ(QUrlQuery(back).queryItemValue(QStringLiteral("error")), QStringLiteral("access_denied"));
            EXPECT_TRUE(codeIn(back).isEmpty());
            EXPECT_EQ(QUrlQuery(back).queryItemValue(QStringLiteral("state")), QStringLiteral("st4te"));
            continue;
        }
        const Json payload = payloadOf(
            dataOf(oauthSignIn(exchange(codeIn(back), verifier).json()["access_token"])).get<std::string>());
        EXPECT_EQ(payload["partner"]["email"], c.signedIn);
    }
    // The demo person's password account is untouched: not linked to the provider.
    EXPECT_EQ(payloadOf(signInDemo())["oauth_uid"], false);
}

TEST_F(Oauth, AnAccountMadeWithAPasswordIsNeverSignedInByTheProvider)
{
    const std::string email = "oauth.guest@velmora.test";
    // The password account has to exist before the provider sign-in, or that sign-in would simply
    // create a new account for this address.
    dataOf(call("auth/signup", {{"login", email},
                                {"password", "long-enough-1"},
                                {"confirm_password", "long-enough-1"},
                                {"name", ""},
                                {"db", "velmora"}}));
    const QUrl back = authorize(kRedirect, challengeOf(verifier), QString::fromStdString(email));
    // The provider itself accepts this address and issues a code and an access token; the refusal
    // comes only at the final sign-in, where the email meets the existing account.
    const Json refused = oauthSignIn(exchange(codeIn(back), verifier).json()["access_token"]);
    EXPECT_EQ(errorOf(refused), "An account with this email already exists. Please sign in with your password.");

    // The password still works afterwards, and the refused attempt has neither linked nor verified
    // the account.
    const Json account = payloadOf(signIn(email, "long-enough-1"));
    EXPECT_EQ(account["oauth_uid"], false);
    EXPECT_EQ(account["verified"], false) << "the provider's word does not verify an address it does not own";
}

TEST_F(Oauth, TheCodeNeedsItsVerifierAndWorksOnce)
{
    const QString code = codeIn(authorize(kRedirect, challengeOf(verifier)));
    // The first exchange fails on the verifier. The second sends the right one and fails all the
    // same, because the code is already used up.
    EXPECT_EQ(exchange(code, "some-other-verifier-that-does-not-match-the-challenge").json()["error"], "invalid_grant");
    EXPECT_EQ(exchange(code, verifier).json()["error"], "invalid_grant") << "a failed try spends the code";

    // Needs a new code, since the first is spent. Here the verifier is right and only the redirect
    // path differs from the one authorized.
    const QString next = codeIn(authorize(kRedirect, challengeOf(verifier)));
    EXPECT_EQ(exchange(next, verifier, QStringLiteral("http://127.0.0.1:50123/other")).json()["error"], "invalid_grant");
}

TEST_F(Oauth, OnlyLoopbackRedirectsAndPkceAreAccepted)
{
    // A public host, a private network address and text that is no URL. The answer is a plain 400
    // and not a redirect, as an unaccepted address must not be sent anything.
    for (const QString& redirect : {QStringLiteral("https://evil.example/callback"), QStringLiteral("http://10.0.0.2:80/cb"),
                                    QStringLiteral("not a url")}) {
        SCOPED_TRACE(redirect.toStdString());
        authorize(redirect, challengeOf(verifier));
        EXPECT_EQ(lastStatus, 400);
    }
    // The redirect address is acceptable this time, so the complaint about the empty challenge
    // goes back to it as an error in the query.
    const QUrl withoutPkce = authorize(kRedirect, QString());
    EXPECT_EQ(QUrlQuery(withoutPkce).queryItemValue(QStringLiteral("error")), QStringLiteral("invalid_request"));
    EXPECT_TRUE(codeIn(withoutPkce).isEmpty());
}

TEST_F(Oauth, OnlyAccessTokensIssuedHereSignIn)
{
    EXPECT_NE(errorOf(oauthSignIn("made-up-token")).find("Access Denied"), std::string::npos);
    // The token is not a valid one either, so the message shows that the provider's name is what
    // gets reported when both are wrong.
    const Json wrongProvider = call("auth/oauth_signin", {{"access_token", "x"}, {"provider", "other"}, {"db", "velmora"}});
    EXPECT_EQ(errorOf(wrongProvider), "This sign-in provider is not supported.");
}

} // namespace
} // namespace velmora::test
