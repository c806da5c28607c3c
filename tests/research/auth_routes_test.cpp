#include "core/services/research/api/auth_client.h"
#include "core/services/research/research_service.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "failures.h"
#include "research_testbed.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

using test::failureOf;
using test::shownText;

// Every account route of AuthClient against the stand-in: the session each one stores, and the
// server's refusals as the user reads them.
class AuthRoutesTest : public ::testing::Test {
protected:
    AuthClient& auth() { return bed.service->authClient(); }

    // Builds the params anew from the demo account's original password on each call. After a
    // password change it therefore still gives the old credentials, which the password test relies
    // on.
    LoginParams demoLogin() const
    {
        const auto& demo = standin::verifiedDemoAccount();
        return {.login = QString::fromStdString(demo.email), .password = Secret(QString::fromStdString(demo.password))};
    }

    // The stored session and token, which must verify against the server's key and agree.
    Json storedSession()
    {
        // A key absent from the store reads as an empty string, which does not parse as JSON. A
        // test that stored no session thus fails here instead of comparing two empty values.
        const QString token = bed.store->values.value(QStringLiteral("auth_token"));
        const Json session = Json::parse(bed.store->values.value(QStringLiteral("session")).toStdString());
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that returns Json.
        EXPECT_EQ(auth().decodeToken(Secret(token)), session);
        return session;
    }

    test::ResearchTestbed bed;
};

TEST_F(AuthRoutesTest, SignInStoresTheVerifiedSession)
{
    const Json payload = test::await(auth().login(demoLogin()));

    EXPECT_EQ(payload.at("name"), "Amara Ndiaye");
    EXPECT_EQ(payload.at("verified"), true);
    EXPECT_TRUE(payload.at("refresh_token").is_string());
    // Three views of one session have to agree: the payload login returned, the stored session
    // with its token, and what currentSession reads back.
    EXPECT_EQ(storedSession(), payload);
    EXPECT_EQ(test::await(auth().currentSession()), payload);
}

TEST_F(AuthRoutesTest, AWrongPasswordIsRefusedAndNothingIsStored)
{
    LoginParams wrong = demoLogin();
    wrong.password = Secret(QStringLiteral("not-the-password"));
    EXPECT_EQ(shownText(failureOf(auth().login(wrong))), "Access Denied. Please check credentials and try again.");
    EXPECT_TRUE(bed.store->values.isEmpty());
}

TEST_F(AuthRoutesTest, SignUpStoresASessionOfANewUnverifiedAccount)
{
    const Json payload = test::await(auth().registerAccount({.login = QStringLiteral("nadia@velmora.test"),
                                                             .password = Secret(QStringLiteral("Strong-pass-42")),
                                                             .passwordConfirmation = Secret(QStringLiteral("Strong-pass-42"))}));
    EXPECT_EQ(payload.at("verified"), false);
    EXPECT_EQ(storedSession(), payload);
    // One address that was just registered and one that was not: an answer that is the same for
    // every address fails one of the two.
    EXPECT_TRUE(test::await(auth().accountExist(QStringLiteral("nadia@velmora.test"))));
    EXPECT_FALSE(test::await(auth().accountExist(QStringLiteral("nobody@velmora.test"))));
}

TEST_F(AuthRoutesTest, VerifyingTheAccountMarksTheStoredSessionVerified)
{
    const Json signedUp = test::await(auth().registerAccount({.login = QStringLiteral("nadia@velmora.test"),
                                                              .password = Secret(QStringLiteral("Strong-pass-42")),
                                                              .passwordConfirmation = Secret(QStringLiteral("Strong-pass-42"))}));
    // Signing up already sends a code, so none is requested here. The result is optional and is
    // dereferenced below, hence the ASSERT.
    const auto code = bed.standin.lastCodeSentTo("nadia@velmora.test");
    ASSERT_TRUE(code);

    // The wrong code must differ from the real one whatever that is: for "482913" it is "000000",
    // and for "000000" it is "111111".
    const QString wrongCode = *code == "000000" ? QStringLiteral("111111") : QStringLiteral("000000");
    EXPECT_EQ(failureOf(auth().verifyAccount({.email = QStringLiteral("nadia@velmora.test"), .code = Secret(wrongCode)})).kind,
              FailureKind::ServerRefusal);
    EXPECT_EQ(Json::parse(bed.store->values.value(QStringLiteral("session")).toStdString()), signedUp);
    EXPECT_TRUE(test::await(auth().verifyAccount(
        {.email = QStringLiteral("nadia@velmora.test"), .code = Secret(QString::fromStdString(*code))})));

    Json expected = signedUp;
    expected["verified"] = true;
    // Parsed directly instead of through storedSession(): verifyAccount yields a flag and no new
    // token, so the stored token still decodes to the unverified payload and would not match.
    EXPECT_EQ(Json::parse(bed.store->values.value(QStringLiteral("session")).toStdString()), expected)
        << "only \"verified\" changes";
}

TEST_F(AuthRoutesTest, RefreshReplacesTheStoredSessionWithANewOne)
{
    const Json first = test::await(auth().login(demoLogin()));
    const QString firstToken = bed.store->values.value(QStringLiteral("auth_token"));

    // Takes no argument because the refresh token comes from the stored session, so the sign-in
    // above has to finish first.
    const Json refreshed = test::await(auth().loginWithRefreshToken());

    EXPECT_NE(refreshed.at("refresh_token"), first.at("refresh_token"));
    EXPECT_NE(bed.store->values.value(QStringLiteral("auth_token")), firstToken);
    // The two checks above show that both parts changed; this one shows that the new token and the
    // new session belong together.
    EXPECT_EQ(storedSession(), refreshed);
}

TEST_F(AuthRoutesTest, ChangingThePasswordStoresTheNewSessionAndTheNewPasswordSignsIn)
{
    test::await(auth().login(demoLogin()));
    const Json payload = test::await(auth().changePassword(
        {.oldPassword = demoLogin().password, .newPassword = Secret(QStringLiteral("Another-pass-77"))}));
    // Checked before the next sign-in, which stores a session of its own and would hide what
    // changePassword wrote.
    EXPECT_EQ(storedSession(), payload);

    LoginParams renewed = demoLogin();
    renewed.password = Secret(QStringLiteral("Another-pass-77"));
    EXPECT_NO_THROW(test::await(auth().login(renewed)));
    EXPECT_EQ(shownText(failureOf(auth().login(demoLogin()))), "Access Denied. Please check credentials and try again.");
}

TEST_F(AuthRoutesTest, AProfileUpdateStoresTheReissuedSession)
{
    test::await(auth().login(demoLogin()));
    const Json values = {{"name", "Amara N. Ndiaye"}, {"prefered_name", nullptr}, {"phone", nullptr},
                         {"avatar", nullptr}, {"language_code", "fr_FR"}, {"timezone_code", nullptr},
                         {"device_token", nullptr}};
    const Json payload = test::await(auth().updateAccount(values));

    EXPECT_EQ(payload.at("name"), "Amara N. Ndiaye");
    // The language is sent flat as "language_code" but comes back nested in the payload, as "lang"
    // inside "user_context".
    EXPECT_EQ(payload.at("user_context").at("lang"), "fr_FR");
    EXPECT_EQ(storedSession(), payload);
}

TEST_F(AuthRoutesTest, AnExpiredSessionIsRefusedByTheServer)
{
    test::await(auth().login(demoLogin()));
    bed.standin.advanceClock(2 * 24 * 3600);
    EXPECT_EQ(shownText(failureOf(auth().updateAccount(Json{{"name", "Amara"}}))),
              "Your session has expired. Please log in again.");
}

TEST_F(AuthRoutesTest, APasswordResetGoesThroughTheCodeSentToTheAddress)
{
    const QString email = QString::fromStdString(standin::verifiedDemoAccount().email);
    // The reset takes two calls: with only an address it yields a token, and with that token and a
    // new password it completes. The code is verified in between.
    const auto resetToken = test::await(auth().resetPassword({.email = email}));
    ASSERT_TRUE(resetToken);
    const auto code = bed.standin.lastCodeSentTo(standin::verifiedDemoAccount().email);
    ASSERT_TRUE(code);
    EXPECT_TRUE(test::await(auth().sendVerificationCode({.email = email, .resetPassword = true})));
    // Read again after the resend, so that verifyAccount gets the latest code and not the one from
    // the first request.
    const auto resentCode = bed.standin.lastCodeSentTo(standin::verifiedDemoAccount().email);
    EXPECT_TRUE(test::await(auth().verifyAccount({.email = email, .code = Secret(QString::fromStdString(*resentCode))})));

    const auto done = test::await(auth().resetPassword({.email = email,
                                                        .token = Secret(*resetToken),
                                                        .password = Secret(QStringLiteral("Reset-pass-31")),
                                                        .passwordConfirmation = Secret(QStringLiteral("Reset-pass-31"))}));
    EXPECT_TRUE(done && !done->isEmpty());
    EXPECT_NO_THROW(test::await(auth().login({.login = email, .password = Secret(QStringLiteral("Reset-pass-31"))})));
}

TEST_F(AuthRoutesTest, ACurrentSessionEndsWithItsToken)
{
    const Json payload = test::await(auth().login(demoLogin()));
    const double expiry = payload.at("exp").get<double>();
    // "exp" may have a fraction, so the two moments are rounded away from it. For 1000.5 they are
    // 999 and 1001, for 1000 they are 999 and 1000, and a session whose expiry equals the present
    // second has ended.
    qint64 now = qint64(std::floor(expiry)) - 1;
    // A second client on the same storage, so it sees the session stored above, but with its own
    // clock. The clock captures now by reference, so assigning to now moves the time without
    // building another client.
    AuthClient later(bed.service->apiClient(), QString::fromStdString(bed.standin.databaseName()), bed.storage, nullptr,
                     TokenVerifier::fromPem(bed.standin.publicKeyPem()), [&now] { return now; });
    EXPECT_EQ(test::await(later.currentSession()), payload);
    now = qint64(std::ceil(expiry));
    EXPECT_EQ(test::await(later.currentSession()), Json::object());
}

TEST_F(AuthRoutesTest, SignOutLeavesNothingInTheStore)
{
    test::await(auth().login(demoLogin()));
    EXPECT_TRUE(test::await(auth().logout()));
    EXPECT_TRUE(bed.store->values.isEmpty());
    // Having no session is an ordinary answer, an empty object, and not a failure.
    EXPECT_EQ(test::await(auth().currentSession()), Json::object());
}

} // namespace
} // namespace velmora
