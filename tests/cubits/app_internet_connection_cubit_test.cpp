#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/network/connection_checker_impl.h"

#include "async.h"
#include "fakes/fake_network_reachability.h"
#include "fakes/manual_timer.h"
#include "log_capture.h"
#include "research_testbed.h"
#include "state_recorder.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using enum ReachabilityStatus;
using namespace std::chrono_literals;

// The cubit over the real checker, whose access test asks the stand-in; only the operating
// system's reachability is faked, and the debounce time is up when the test says so.
class AppInternetConnectionCubitTest : public ::testing::Test {
protected:
    static constexpr std::chrono::milliseconds kDebounce = 300ms;

    // The statuses the checker has handed to the cubit so far.
    int delivered() const
    {
        return int(log.lines().filter(QStringLiteral("[AppInternetConnectionCubit] Internet status: ")).size());
    }

    bool waitForDeliveries(int count)
    {
        return test::waitUntil([&] { return delivered() >= count; });
    }

    // The debounce time of the last status passes; false when no status was waiting for it.
    bool letItSettle() { return debounce->fire(); }

    // The settled statuses emitted so far, as their connected flags.
    std::vector<bool> settled() const
    {
        std::vector<bool> flags;
        for (const auto& state : recorded.states) {
            const auto* status = dynamic_cast<const AppInternetConnectionStatus*>(state.get());
            flags.push_back(status && status->isConnected);
        }
        return flags;
    }

    void startAndSettleConnected()
    {
        cubit.startListening();
        ASSERT_TRUE(waitForDeliveries(1));
        ASSERT_TRUE(letItSettle());
        ASSERT_EQ(settled(), std::vector{true});
    }

    test::LogCapture log;
    test::ResearchTestbed bed;
    std::shared_ptr<test::FakeNetworkReachability> reachability = std::make_shared<test::FakeNetworkReachability>();
    test::ManualTimer* debounce = new test::ManualTimer;
    AppInternetConnectionCubit cubit{std::make_shared<ConnectionCheckerImpl>(reachability, bed.service, 2s), kDebounce,
                                     nullptr, std::unique_ptr<SingleShotTimer>(debounce)};
    test::StateRecorder<AppInternetConnectionState> recorded{cubit};
};

TEST_F(AppInternetConnectionCubitTest, TheFirstSettledStatusIsEmittedEvenWhenConnected)
{
    EXPECT_TRUE(cubit.stateAs<AppInternetConnectionInitial>());
    cubit.startListening();
    ASSERT_TRUE(waitForDeliveries(1));
    EXPECT_EQ(debounce->running, kDebounce) << "a status must stand for the debounce time first";
    EXPECT_TRUE(recorded.states.empty());

    ASSERT_TRUE(letItSettle());
    EXPECT_EQ(settled(), std::vector{true});
    EXPECT_FALSE(cubit.stateAs<AppInternetConnectionStatus>()->isValidating);
    EXPECT_TRUE(log.contains(QStringLiteral("[AppInternetConnectionCubit] Listening to internet connection status")));
}

TEST_F(AppInternetConnectionCubitTest, OnlyTheLastStatusOfABurstCountsAndOnlyAChangeIsEmitted)
{
    startAndSettleConnected();

    // Connected, disconnected, connected within the debounce time: nothing to tell.
    reachability->change(Disconnected);
    reachability->change(Connected);
    ASSERT_TRUE(waitForDeliveries(3));
    ASSERT_TRUE(letItSettle());
    EXPECT_EQ(settled(), std::vector{true});

    // A burst ending disconnected settles once, as disconnected.
    reachability->change(Disconnected);
    ASSERT_TRUE(waitForDeliveries(4));
    reachability->change(Connected);
    ASSERT_TRUE(waitForDeliveries(5));
    reachability->change(Disconnected);
    ASSERT_TRUE(waitForDeliveries(6));
    EXPECT_EQ(debounce->running, kDebounce) << "each status of the burst starts the debounce time again";
    EXPECT_EQ(settled(), std::vector{true});
    ASSERT_TRUE(letItSettle());
    EXPECT_EQ(settled(), (std::vector{true, false}));
}

TEST_F(AppInternetConnectionCubitTest, AStatusDeliveredLessThanTheDebounceBeforeStopListeningIsNeverEmitted)
{
    startAndSettleConnected();
    reachability->change(Disconnected);
    ASSERT_TRUE(waitForDeliveries(2));
    cubit.stopListening();
    EXPECT_TRUE(log.contains(QStringLiteral("[AppInternetConnectionCubit] Stopping internet connection listener")));
    EXPECT_FALSE(cubit.isListening());
    EXPECT_EQ(reachability->listeners(), 0);
    EXPECT_FALSE(letItSettle()) << "the pending status is dropped";

    reachability->change(Connected);
    reachability->change(Disconnected);
    EXPECT_FALSE(letItSettle()) << "nothing is heard after stopListening";
    EXPECT_EQ(settled(), std::vector{true});
}

TEST_F(AppInternetConnectionCubitTest, AConnectedChangeWhoseAccessTestFailsSettlesAsDisconnected)
{
    startAndSettleConnected();

    bed.standin.stop();
    reachability->change(Connected); // the system says online, but the server cannot be reached
    ASSERT_TRUE(waitForDeliveries(2));
    ASSERT_TRUE(letItSettle());

    bed.standin.start();
    reachability->change(Connected);
    ASSERT_TRUE(waitForDeliveries(3));
    ASSERT_TRUE(letItSettle());
    EXPECT_EQ(settled(), (std::vector{true, false, true}));
    EXPECT_TRUE(log.contains(QStringLiteral("[AppInternetConnectionCubit] Internet status: disconnected")));
}

// Page scaffolds nest: an inner one leaving must not cut the outer one off, and only the last one
// leaving ends the subscription.
TEST_F(AppInternetConnectionCubitTest, NestedListenersShareOneSubscriptionUntilTheLastStops)
{
    cubit.startListening();
    cubit.startListening();
    EXPECT_EQ(reachability->listeners(), 1);
    ASSERT_TRUE(waitForDeliveries(1));
    ASSERT_TRUE(letItSettle());

    reachability->change(Disconnected);
    ASSERT_TRUE(waitForDeliveries(2));
    cubit.stopListening(); // the inner scaffold goes; the pending status still settles for the outer one
    EXPECT_TRUE(cubit.isListening());
    ASSERT_TRUE(letItSettle());
    EXPECT_EQ(settled(), (std::vector{true, false}));

    cubit.stopListening();
    EXPECT_FALSE(cubit.isListening());
    EXPECT_EQ(reachability->listeners(), 0);
    cubit.stopListening(); // one stop too many changes nothing
    reachability->change(Connected);
    EXPECT_FALSE(letItSettle());
    EXPECT_EQ(settled(), (std::vector{true, false}));

    // Listening again takes a fresh pass, which starts with the current status.
    cubit.startListening();
    EXPECT_EQ(reachability->listeners(), 1);
    ASSERT_TRUE(waitForDeliveries(3));
    ASSERT_TRUE(letItSettle());
    EXPECT_EQ(settled(), (std::vector{true, false, true}));
    cubit.stopListening();
}

TEST_F(AppInternetConnectionCubitTest, AHolderThatGoesAwayStopsListening)
{
    {
        AppInternetConnectionCubit other(std::make_shared<ConnectionCheckerImpl>(reachability, bed.service, 2s),
                                         kDebounce);
        other.startListening();
        EXPECT_EQ(reachability->listeners(), 1);
        reachability->change(Connected); // its access test is still running when the holder goes
    }
    EXPECT_EQ(reachability->listeners(), 0);
    // The access test it left behind ends without a holder to tell.
    QTest::qWait(int(kDebounce.count()) * 2);
}

// The real timer waits the whole debounce time before a status counts.
TEST(AppInternetConnectionDebounce, AStatusCountsOnlyAfterStandingTheDebounceTime)
{
    test::ResearchTestbed bed;
    const auto reachability = std::make_shared<test::FakeNetworkReachability>(Disconnected);
    AppInternetConnectionCubit cubit(std::make_shared<ConnectionCheckerImpl>(reachability, bed.service, 2s), 200ms);
    test::StateRecorder<AppInternetConnectionState> recorded(cubit);
    QElapsedTimer sinceStart;
    sinceStart.start();
    cubit.startListening();
    ASSERT_TRUE(recorded.waitFor(1));
    EXPECT_GE(sinceStart.elapsed(), 200);
    EXPECT_FALSE(cubit.stateAs<AppInternetConnectionStatus>()->isConnected);
}

TEST(AppInternetConnectionStatus, TheTimeTakesNoPartInEqualityOrHash)
{
    const QDateTime morning(QDate(2026, 3, 1), QTime(8, 0, 0, 125));
    const QDateTime evening(QDate(2026, 3, 1), QTime(20, 30));
    const struct {
        AppInternetConnectionStatus a;
        AppInternetConnectionStatus b;
        bool equal;
    } cases[] = {
        {AppInternetConnectionStatus(true, morning), AppInternetConnectionStatus(true, evening), true},
        {AppInternetConnectionStatus(false, morning), AppInternetConnectionStatus(false, evening), true},
        {AppInternetConnectionStatus(true, morning), AppInternetConnectionStatus(false, morning), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
        if (c.equal) {
            EXPECT_EQ(qHash(c.a), qHash(c.b));
        }
    }
    EXPECT_EQ(AppInternetConnectionStatus(true, morning).toString(),
              "AppInternetConnectionStatus(isConnected: true, isValidating: false, timestamp: 2026-03-01 08:00:00.125)");
}

} // namespace
} // namespace velmora
