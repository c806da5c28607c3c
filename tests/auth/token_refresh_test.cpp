#include "core/services/research/api/auth_client.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "auth_testbed.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

using namespace std::chrono_literals;

// The refresh chain against the stand-in: when it refreshes, what it logs, how it retries, and that a
// late answer never replaces a newer session or revives an ended one.
class TokenRefresh : public ::testing::Test {
protected:
    // Signs the verified demo person in and sets the clock `ahead` before the session's expiry.
    Json signInWithExpiryAhead(std::chrono::seconds ahead)
    {
        const auto& demo = standin::verifiedDemoAccount();
        const Json payload = bed.signInAs(demo.email, demo.password);
        const qint64 expiry = qint64(std::trunc(payload.at("exp").get<double>()));
        bed.clock->advance(std::chrono::milliseconds(expiry * 1000 - bed.clock->currentMillis()) - ahead);
        return payload;
    }

    QStringList authLines() const { return bed.log.lines().filter(QStringLiteral("[Auth]")); }

    test::AuthTestbed bed;
};

TEST_F(TokenRefresh, ASessionExpiringWithinTenMinutesIsRefreshedAtOnce)
{
    const Json payload = signInWithExpiryAhead(500s);
    const QString before = bed.storedToken().value();
    bed.refresh->schedule(payload);
    // Later sessions are an hour from expiry, so the chain waits after this refresh.
    bed.clock->advance(-1h);
    EXPECT_TRUE(bed.log.contains(QStringLiteral("⚠️ [Auth] Token is close to or has already expired. Refreshing immediately...")));
    ASSERT_TRUE(test::waitUntil([&] { return bed.log.contains(QStringLiteral("✅ [Auth] Token refreshed successfully.")); }));
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/refresh-token")), 1);
    EXPECT_NE(bed.storedToken().value(), before);
    // The new session is timed from its own expiry.
    ASSERT_TRUE(bed.refresh->pendingDelay());
    EXPECT_GT(*bed.refresh->pendingDelay(), 2000s);
    for (const QString& line : authLines()) {
        EXPECT_FALSE(line.contains(before)) << line.toStdString();
        EXPECT_FALSE(line.contains(bed.storedToken().value())) << line.toStdString();
    }
}

TEST_F(TokenRefresh, ASessionAnHourFromExpiryIsRefreshedTenMinutesBefore)
{
    const Json payload = signInWithExpiryAhead(3600s);
    bed.refresh->schedule(payload);
    EXPECT_EQ(bed.refresh->pendingDelay(), std::optional<std::chrono::milliseconds>(3000s));
    EXPECT_TRUE(bed.log.contains(QStringLiteral("⏳ [Auth] Scheduling token refresh in 3000 seconds...")));
    QCoreApplication::processEvents();
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/refresh-token")), 0);
}

TEST_F(TokenRefresh, FourFailuresRetryThreeTimesAMinuteApartThenStop)
{
    const Json payload = signInWithExpiryAhead(500s);
    bed.standin.server().routes().failNext("auth/refresh-token", 4);
    bed.refresh->schedule(payload);
    ASSERT_TRUE(test::waitUntil(
        [&] { return bed.log.contains(QStringLiteral("❌ [Auth] Token refresh failed after multiple attempts: ")); }));
    const QStringList retries = authLines().filter(QStringLiteral("Retrying in 1 minute"));
    EXPECT_EQ(retries, QStringList({"❌ [Auth] Token refresh failed. Retrying in 1 minute... (3 retries left)",
                                    "❌ [Auth] Token refresh failed. Retrying in 1 minute... (2 retries left)",
                                    "❌ [Auth] Token refresh failed. Retrying in 1 minute... (1 retries left)"}));
    EXPECT_EQ(authLines().filter(QStringLiteral("❌ [Auth] Failed to refresh token: ")).size(), 4);
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/refresh-token")), 4);
    EXPECT_FALSE(bed.refresh->pendingDelay());
    // The chain has ended: several retry pauses later nothing more was asked.
    QTest::qWait(100);
    EXPECT_EQ(bed.requestsTo(QStringLiteral("auth/refresh-token")), 4);
}

TEST_F(TokenRefresh, ASignOutDuringARefreshLeavesTheStoreEmpty)
{
    const Json payload = signInWithExpiryAhead(500s);
    bed.refresh->schedule(payload);
    bed.clock->advance(-1h);
    // The refresh request is on its way; the sign-out finishes first.
    EXPECT_TRUE(test::await(bed.service->authClient().logout()));
    ASSERT_TRUE(test::waitUntil([&] { return bed.log.contains(QStringLiteral("[Auth] Token refresh dropped")); }));
    EXPECT_FALSE(bed.storedSession());
    EXPECT_FALSE(bed.storedToken());
    EXPECT_FALSE(bed.refresh->pendingDelay());
}

TEST_F(TokenRefresh, ALateAnswerForOnePersonLeavesTheNextPersonsSession)
{
    const auto& other = standin::unverifiedDemoAccount();
    bed.signInAs(other.email, other.password);
    const QString otherToken = bed.storedToken().value();
    const Json first = signInWithExpiryAhead(500s);
    bed.refresh->schedule(first);
    bed.clock->advance(-1h);
    // While the first person's refresh is on its way, the other person signs in.
    test::await(bed.service->authClient().returnSession(Secret(otherToken)));
    ASSERT_TRUE(test::waitUntil([&] { return bed.log.contains(QStringLiteral("[Auth] Token refresh dropped")); }));
    EXPECT_EQ(bed.storedToken(), std::optional<QString>(otherToken));
    EXPECT_NE(bed.storedSession().value().at("uid"), first.at("uid"));
}

} // namespace
} // namespace velmora
