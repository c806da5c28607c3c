#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/google_sign_in.h"
#include "core/services/research/research_service.h"

#include "async.h"
#include "failures.h"
#include "http/http_reply.h"
#include "research_testbed.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::failureOf;

using User = test::ScriptedBrowser::User;

// Google sign-in end to end: the real flow, the stand-in's test OAuth provider, and a browser that
// follows the address it is given.
class GoogleSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bed.service->googleSignIn().initialize(QString::fromStdString(bed.standin.server().options().oauthClientId),
                                               endpoints());
    }

    OAuthEndpoints endpoints() const
    {
        const QString base = bed.standin.baseUrl().toString();
        return {QUrl(base + QStringLiteral("/oauth/authorize")), QUrl(base + QStringLiteral("/oauth/token"))};
    }

    test::ResearchTestbed bed;
};

TEST_F(GoogleSignInTest, TheBrowsersAnswerSignsTheUserInAndStoresTheSession)
{
    const auto payload = test::await(bed.service->authClient().googleSignIn());

    ASSERT_TRUE(payload);
    EXPECT_TRUE(payload->at("oauth_uid").is_string());
    EXPECT_EQ(payload->at("verified"), true);
    // The returned payload, the stored session and the content of the stored token must all agree,
    // since later calls read the stored copies.
    EXPECT_EQ(Json::parse(bed.store->values.value(QStringLiteral("session")).toStdString()), *payload);
    EXPECT_EQ(bed.service->authClient().decodeToken(Secret(bed.store->values.value(QStringLiteral("auth_token")))),
              *payload);

    // An ASSERT, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(bed.browser->opened.size(), 1);
    const QUrlQuery asked(bed.browser->opened.front());
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("response_type")), "code");
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("code_challenge_method")), "S256");
    // An S256 challenge is a SHA-256 digest of 32 bytes in unpadded base64url, which takes exactly
    // 43 characters.
    EXPECT_EQ(asked.queryItemValue(QStringLiteral("code_challenge")).size(), 43);
    // The state has no fixed form, so only a minimum is checked; 43 base64url characters can hold
    // 32 bytes.
    EXPECT_GE(asked.queryItemValue(QStringLiteral("state")).size(), 43);
    EXPECT_EQ(QUrl(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded)).host(), "127.0.0.1");
    // The scopes are joined by spaces, which are encoded in the address, so the value has to be
    // fully decoded before it is split.
    const QStringList scopes = asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded).split(QLatin1Char(' '));
    EXPECT_EQ(scopes, (QStringList{QStringLiteral("email"), QStringLiteral("profile")}));
    EXPECT_FALSE(asked.hasQueryItem(QStringLiteral("client_secret")));
}

TEST_F(GoogleSignInTest, EachSignInAsksWithItsOwnStateAndChallenge)
{
    test::await(bed.service->authClient().googleSignIn());
    test::await(bed.service->authClient().googleSignIn());
    ASSERT_EQ(bed.browser->opened.size(), 2);
    const QUrlQuery first(bed.browser->opened[0]);
    const QUrlQuery second(bed.browser->opened[1]);
    // A repeated state or challenge would let the answer to one sign-in pass for the answer to
    // another.
    EXPECT_NE(first.queryItemValue(QStringLiteral("state")), second.queryItemValue(QStringLiteral("state")));
    EXPECT_NE(first.queryItemValue(QStringLiteral("code_challenge")), second.queryItemValue(QStringLiteral("code_challenge")));
}

TEST_F(GoogleSignInTest, AUserWhoRefusesIsNotSignedInAndNothingIsSent)
{
    bed.browser->user = User::refuses;
    // The list stays empty only if no request reaches the server's sign-in route, so the refusal
    // must end the flow before that step.
    const auto signIn = bed.recordRoute(QStringLiteral("auth/oauth_signin"), {});
    EXPECT_EQ(test::await(bed.service->authClient().googleSignIn()), std::nullopt);
    EXPECT_TRUE(signIn->empty());
    EXPECT_TRUE(bed.store->values.isEmpty());
}

TEST_F(GoogleSignInTest, AnAnswerWithAnotherStateIsRefused)
{
    bed.browser->user = User::answersWithForeignState;
    EXPECT_EQ(failureOf(bed.service->authClient().googleSignIn()),
              (Failure{FailureKind::UnreadableReply, "the browser's answer does not belong to this sign-in"}));
    // The refused answer must leave nothing behind, neither token nor session.
    EXPECT_TRUE(bed.store->values.isEmpty());
}

TEST_F(GoogleSignInTest, AUserWhoNeverAnswersCountsAsCancelled)
{
    bed.browser->user = User::walksAway;
    // The 300 ms limit keeps the test short, because this user never answers and only the limit
    // ends the wait.
    GoogleSignIn google(bed.service->network(), bed.browser, std::chrono::milliseconds(300));
    google.initialize(QStringLiteral("velmora-desktop"), endpoints());
    const QStringList scopes{QStringLiteral("email")};
    // Running out of time gives the same empty result as a refusal, not a failure.
    EXPECT_EQ(test::await(google.signIn(scopes)), std::nullopt);
}

TEST_F(GoogleSignInTest, ACodeTheProviderRefusesFailsTheSignIn)
{
    // Only the token address is replaced. The authorization step still works and yields a code, so
    // the failure can only come from the exchange.
    bed.standin.server().routes().addHttp(QHttpServerRequest::Method::Post, QStringLiteral("/refusing/token"),
                                          [](const QHttpServerRequest&) {
                                              return standin::HttpReply::json({{"error", "invalid_grant"}}, 400);
                                          });
    GoogleSignIn google(bed.service->network(), bed.browser);
    google.initialize(QStringLiteral("velmora-desktop"),
                      {endpoints().authorization, QUrl(bed.standin.baseUrl().toString() + QStringLiteral("/refusing/token"))});
    const QStringList scopes{QStringLiteral("email")};
    // An HTTP 400 from the token address is reported as a Network failure, not as a cancelled
    // sign-in.
    EXPECT_EQ(failureOf(google.signIn(scopes)).kind, FailureKind::Network);
}

TEST_F(GoogleSignInTest, SigningInNeedsAClientId)
{
    // A fresh object is needed, since the one in the service was already initialised by SetUp.
    GoogleSignIn google(bed.service->network(), bed.browser);
    EXPECT_THROW(google.initialize(QString()), FailureException);
    const QStringList scopes{QStringLiteral("email")};
    // The rejected empty id leaves the object not set up, so signIn fails too, and it does so
    // before a browser is opened.
    EXPECT_EQ(failureOf(google.signIn(scopes)), (Failure{FailureKind::Unexpected, "Google sign-in is not set up."}));
    EXPECT_TRUE(bed.browser->opened.isEmpty());
}

} // namespace
} // namespace velmora
