/*
 * Checks what AuthClient accepts as a session, using tokens signed with a key the tests hold and a
 * clock they set, so that payload, signature and moment of expiry can all be chosen. Tokens enter
 * through returnSession or through a route with a recorded answer, and the result is looked up in
 * the testbed's store and through currentSession. The RSA key is shared by the suite, while
 * testbed, clock and client are new for each test. Input that is refused has to leave the store
 * empty.
 */
#include "core/services/research/api/auth_client.h"
#include "core/services/research/api/google_sign_in.h"
#include "core/services/research/research_service.h"

#include "async.h"
#include "failures.h"
#include "research_testbed.h"
#include "test_tokens.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::failureOf;

// The time at which each test starts, in the seconds that "exp" is compared with. A fixed value
// keeps the results independent of the real clock.
constexpr qint64 kNow = 1'800'000'000;

// The session half of AuthClient: what it stores, what it refuses and when a stored session counts.
class AuthSessionTest : public ::testing::Test {
protected:
    // Generating an RSA key is slow, so one serves the whole suite. It has to exist before the
    // first fixture is built, because makeClient() reads its public half while the members are
    // initialised.
    static void SetUpTestSuite() { serverKey = new test::TestKey(test::TestKey::rsa()); }
    static void TearDownTestSuite() { delete serverKey; }

    AuthClient makeClient()
    {
        return AuthClient(bed.service->apiClient(), QStringLiteral("velmora"), bed.storage,
                          std::make_shared<GoogleSignIn>(bed.service->network(), bed.browser),
                          TokenVerifier::fromPem(serverKey->publicPem()), [this] { return now; });
    }

    static test::TestKey* serverKey;
    test::ResearchTestbed bed;
    qint64 now = kNow;
    // Has to stay below bed, since members are initialised in the order of declaration and
    // makeClient() uses the testbed. It is also destroyed before the testbed for the same reason.
    AuthClient auth = makeClient();
    const Json payload = {{"uid", 7}, {"name", "Ada"}, {"exp", kNow + 3600.5}, {"refresh_token", "r-1"},
                          {"user_context", {{"lang", "en_US"}, {"tz", nullptr}, {"uid", 7}}}};
};

test::TestKey* AuthSessionTest::serverKey = nullptr;

TEST_F(AuthSessionTest, AVerifiedTokenBecomesTheStoredSession)
{
    const QString token = serverKey->signRs256(payload);
    EXPECT_EQ(test::await(auth.returnSession(Secret(token))), payload);
    EXPECT_EQ(bed.store->values.value("auth_token"), token);
    EXPECT_EQ(Json::parse(bed.store->values.value("session").toStdString()), payload);
    EXPECT_EQ(test::await(auth.currentSession()), payload);
}

TEST_F(AuthSessionTest, AForgedTokenIsRefusedAndNothingIsStored)
{
    const QString genuine = serverKey->signRs256(payload);
    // In order: signed with another RSA key, not signed, HMAC-signed with the public PEM as the
    // secret, and a genuine token given another payload. The third would pass a verifier that let
    // the token choose the algorithm. The last expires 9,000,000 seconds ahead, so expiry cannot
    // be what gets it refused.
    const QString forged[] = {
        test::TestKey::rsa().signRs256(payload),
        test::unsignedToken(payload),
        test::signHs256(payload, serverKey->publicPem()),
        test::withPayload(genuine, Json{{"uid", 1}, {"exp", kNow + 9e6}}),
    };
    for (const QString& token : forged) {
        EXPECT_EQ(failureOf(auth.returnSession(Secret(token))), (Failure{FailureKind::UnreadableReply, "Invalid Token"}));
    }
    EXPECT_TRUE(bed.store->values.isEmpty());
    EXPECT_EQ(test::await(auth.currentSession()), Json::object());
}

TEST_F(AuthSessionTest, ASignInAnsweredWithAForgedTokenStoresNothing)
{
    bed.recordRoute(QStringLiteral("auth/signin"),
                    {{"jsonrpc", "2.0"},
                     {"result", {{"responseCode", 200}, {"data", test::unsignedToken(payload).toStdString()}}}});
    // Here the data is an object with a "token" member where sign-in got a plain string. It is
    // reported as holding no session token, not as an invalid one.
    bed.recordRoute(QStringLiteral("auth/signup"),
                    {{"jsonrpc", "2.0"}, {"result", {{"responseCode", 200}, {"data", {{"token", "x"}}}}}});
    EXPECT_EQ(failureOf(auth.login({.login = QStringLiteral("ada@example.com"), .password = Secret(QStringLiteral("pw"))})),
              (Failure{FailureKind::UnreadableReply, "Invalid Token"}));
    EXPECT_EQ(failureOf(auth.registerAccount({.login = QStringLiteral("ada@example.com"),
                                              .password = Secret(QStringLiteral("pw")),
                                              .passwordConfirmation = Secret(QStringLiteral("pw"))})),
              (Failure{FailureKind::UnreadableReply, "the reply holds no session token"}));
    EXPECT_TRUE(bed.store->values.isEmpty());
}

// A session the application could not keep alive or read is no session: nothing of it is stored.
TEST_F(AuthSessionTest, ASignedPayloadWithoutANumericExpiryOrAUserStoresNothing)
{
    struct Case {
        const char* name;
        Json payload;
        QString expected;
    };
    // The variants start from the valid payload and are signed with the right key below, so only
    // the altered member can cause the refusal.
    Json withoutExpiry = payload;
    withoutExpiry.erase("exp");
    Json textExpiry = payload;
    textExpiry["exp"] = "tomorrow";
    Json textId = payload;
    textId["id"] = "seven";
    Json badProgram = payload;
    // The inner braces give the array [12, false]: the JSON library makes an object only from
    // pairs that begin with a string.
    badProgram["partner"] = {{"id", 3}, {"program_id", {12, false}}};
    const Case cases[] = {
        {"no exp", withoutExpiry, "the session has no numeric \"exp\""},
        {"text exp", textExpiry, "the session has no numeric \"exp\""},
        {"text id", textId, "the session does not read as a user"},
        {"unreadable program", badProgram, "the session does not read as a user"},
    };
    for (const Case& c : cases) {
        const Failure failure = failureOf(auth.returnSession(Secret(serverKey->signRs256(c.payload))));
        EXPECT_EQ(failure.kind, FailureKind::UnreadableReply) << c.name;
        // Only the beginning is compared, which leaves room for details after it.
        EXPECT_TRUE(failure.message.startsWith(c.expected)) << c.name << ": " << failure.message.toStdString();
        EXPECT_TRUE(bed.store->values.isEmpty()) << c.name;
    }
    // Through a route, too: the answer of a sign-in without "exp" leaves the store empty.
    bed.recordRoute(QStringLiteral("auth/signin"),
                    {{"jsonrpc", "2.0"},
                     {"result", {{"responseCode", 200}, {"data", serverKey->signRs256(withoutExpiry).toStdString()}}}});
    EXPECT_EQ(failureOf(auth.login({.login = QStringLiteral("ada@example.com"), .password = Secret(QStringLiteral("pw"))})).kind,
              FailureKind::UnreadableReply);
    EXPECT_TRUE(bed.store->values.isEmpty());
}

TEST_F(AuthSessionTest, AStoredSessionIsCurrentOnlyWithItsTokenAndBeforeItsExpiry)
{
    // Writes straight to storage, bypassing returnSession, which would refuse an expiry such as
    // "tomorrow" before it could be stored.
    const auto sessionExpiringAt = [&](Json expiry) {
        Json session = payload;
        session["exp"] = std::move(expiry);
        test::await(bed.storage->saveSession(session));
        return session;
    };
    // Not a signed token, yet the sessions below count: currentSession needs a token to be present
    // and does not verify it.
    test::await(bed.storage->saveToken(Secret(QStringLiteral("token"))));

    const Json inOneSecond = sessionExpiringAt(kNow + 1);
    EXPECT_EQ(test::await(auth.currentSession()), inOneSecond) << "an integer expiry is an expiry too";
    sessionExpiringAt(kNow);
    EXPECT_EQ(test::await(auth.currentSession()), Json::object()) << "expires this second";
    sessionExpiringAt(kNow - 60.5);
    EXPECT_EQ(test::await(auth.currentSession()), Json::object()) << "expired";
    sessionExpiringAt("tomorrow");
    EXPECT_EQ(test::await(auth.currentSession()), Json::object());
    // Guards against cutting the expiry to whole seconds: kNow + 0.5 would become kNow, which
    // already counts as expired.
    const Json inHalfASecond = sessionExpiringAt(kNow + 0.5);
    EXPECT_EQ(test::await(auth.currentSession()), inHalfASecond);

    // The session left in the store still has half a second to run, so the missing token is the
    // only reason for the empty answer.
    test::await(bed.storage->deleteToken());
    EXPECT_EQ(test::await(auth.currentSession()), Json::object()) << "a session without its token";
}

TEST_F(AuthSessionTest, ASessionTokenExpiresWhileStored)
{
    test::await(auth.returnSession(Secret(serverKey->signRs256(payload))));
    // The payload expires at kNow + 3600.5: half a second is left at 3600, and at 3601 it is half
    // a second past.
    now = kNow + 3600;
    EXPECT_EQ(test::await(auth.currentSession()), payload);
    now = kNow + 3601;
    EXPECT_EQ(test::await(auth.currentSession()), Json::object());
}

TEST_F(AuthSessionTest, RefreshingWithoutASessionFailsWithoutAsking)
{
    // Recorded only to count requests; the empty answer is never used, since the client has to
    // fail before it sends anything.
    const auto received = bed.recordRoute(QStringLiteral("auth/refresh-token"), {});
    EXPECT_EQ(failureOf(auth.loginWithRefreshToken()),
              (Failure{FailureKind::SessionExpired, "⚠️ [Auth] No session found. Cannot refresh token."}));
    EXPECT_TRUE(received->empty());
}

TEST_F(AuthSessionTest, SignOutLeavesNothingOfTheSessionAndKeepsTheLastMessage)
{
    test::await(auth.returnSession(Secret(serverKey->signRs256(payload))));
    // Kept in the same store but not part of the session, so a logout that simply cleared the
    // store would fail this test.
    test::await(bed.storage->saveLastMessageId(42));
    EXPECT_TRUE(test::await(auth.logout()));
    EXPECT_EQ(bed.store->values.keys(), QStringList{QStringLiteral("last_message_id")});
    EXPECT_EQ(test::await(auth.currentSession()), Json::object());
    EXPECT_TRUE(test::await(auth.logout())) << "signing out twice is no failure";
}

TEST_F(AuthSessionTest, ASignOutTheStoreCannotCarryOutIsReportedAsFailed)
{
    test::await(auth.returnSession(Secret(serverKey->signRs256(payload))));
    // Set only after the session is stored, so that logout has something to delete and fails at
    // exactly that.
    bed.store->unavailable = true;
    EXPECT_EQ(failureOf(auth.logout()),
              (Failure{FailureKind::Storage,
                       "the stored session could not be deleted: The name org.freedesktop.secrets was not provided"}))
        << "a failed sign-out is not reported as done";
    bed.store->unavailable = false;
    EXPECT_TRUE(bed.store->values.contains("session")) << "the keyring still holds it: the user must know";
}

TEST_F(AuthSessionTest, WithoutAKeyringASignInHoldsForThisRunAndTheFailureIsReported)
{
    bed.store->unavailable = true;
    // Attached before returnSession, since a spy counts only the signals emitted after it was
    // created.
    QSignalSpy failures(bed.storage.get(), &SecureStorageService::storageFailed);
    const QString token = serverKey->signRs256(payload);

    EXPECT_EQ(test::await(auth.returnSession(Secret(token))), payload);

    EXPECT_EQ(failures.size(), 2) << "session and token";
    EXPECT_TRUE(bed.store->values.isEmpty());
    // The store's map is empty, so session and token can only come from what the storage service
    // holds in memory.
    EXPECT_EQ(test::await(auth.currentSession()), payload);
    EXPECT_EQ(test::await(bed.storage->getToken())->reveal(), token);
}

} // namespace
} // namespace velmora
