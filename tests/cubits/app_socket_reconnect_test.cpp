// The bus holder across reconnections, against the stand-in: the waits of its reconnection loop (the
// test says when each wait is over), the network coming back, the wanted channels sent with every
// connection, and notifications the server sends again.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/network/connection_checker_impl.h"

#include "async.h"
#include "bus_testbed.h"
#include "client_frames.h"
#include "fakes/fake_network_reachability.h"
#include "fakes/manual_timer.h"
#include "socket_states.h"

#include "bus/bus_hub.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Channels the signed-in person may hear, named as the client names them.
QString presenceOf(qint64 partner)
{
    return QStringLiteral("odoo-presence-res.partner_%1").arg(partner);
}

QString pointsOf(qint64 partner)
{
    return QStringLiteral("research-points-res.partner_%1}").arg(partner);
}

class AppSocketReconnectTest : public ::testing::Test {
protected:
    void SetUp() override { partner = bed.signIn(); }

    standin::BusHub& hub() { return bed.standin.server().bus(); }

    // The holder with the real delays, its waits ended by the test and each one its period exactly
    // (the middle of the spread).
    void makeCubit(std::shared_ptr<AppInternetConnectionCubit> connectivity = nullptr)
    {
        AppSocketCubit::Dependencies dependencies = bed.cubitDependencies({.presenceInterval = 1h});
        retry = new ManualTimer;
        dependencies.reconnectTimer.reset(retry);
        dependencies.random = [] { return 0.5; };
        dependencies.connectivity = std::move(connectivity);
        cubit = std::make_unique<AppSocketCubit>(std::move(dependencies));
        log = std::make_unique<SocketStates>(*cubit);
    }

    // The wait the loop started after its last failed attempt, once it has.
    std::optional<milliseconds> nextWait()
    {
        if (!waitUntil([&] { return retry->running.has_value(); })) {
            return std::nullopt;
        }
        return retry->running;
    }

    void refuseAndDrop()
    {
        hub().refuseConnectionsFor(1h);
        hub().dropConnections();
    }

    std::set<std::string> heard() { return hub().subscribedChannels(partner); }

    // The data of the latest "subscribe" frame the server received.
    Json lastSubscription() const
    {
        for (auto frame = sent.frames.rbegin(); frame != sent.frames.rend(); ++frame) {
            if (frame->event == QLatin1String("subscribe")) {
                return frame->data;
            }
        }
        return nullptr;
    }

    BusTestbed bed;
    ClientFrames sent{bed.standin};
    qint64 partner = 0;
    ManualTimer* retry = nullptr; // owned by the holder
    std::unique_ptr<AppSocketCubit> cubit;
    std::unique_ptr<SocketStates> log;
};

TEST_F(AppSocketReconnectTest, RefusedAttemptsWaitTwiceAsLongEachUpToAMinuteAndAConnectionStartsAgainAtFiveSeconds)
{
    makeCubit();
    await(cubit->connect());
    refuseAndDrop();

    // The first attempt after the drop goes at once; after each refused one the wait doubles.
    std::vector<milliseconds> waits;
    for (int i = 0; i < 7; ++i) {
        const std::optional<milliseconds> wait = nextWait();
        ASSERT_TRUE(wait) << "attempt " << i;
        waits.push_back(*wait);
        ASSERT_TRUE(retry->fire());
    }
    EXPECT_EQ(waits, (std::vector<milliseconds>{5s, 10s, 20s, 40s, 60s, 60s, 60s}));
    // One attempt at a time: each wait ended gave one attempt, and each attempt one Disconnected.
    ASSERT_TRUE(nextWait());
    EXPECT_EQ(log->count(QStringLiteral("Reconnecting")), 8);
    EXPECT_EQ(log->count(QStringLiteral("Disconnected")), 9);

    hub().refuseConnectionsFor(0ms);
    ASSERT_TRUE(retry->fire());
    ASSERT_TRUE(log->waitFor(QStringLiteral("Connected"), 2));
    EXPECT_FALSE(retry->running);

    refuseAndDrop();
    EXPECT_EQ(nextWait(), 5s) << "a connection came up in between";
}

TEST_F(AppSocketReconnectTest, TheNetworkComingBackEndsTheWaitAndStartsAgainAtFiveSeconds)
{
    const auto reachability = std::make_shared<FakeNetworkReachability>();
    auto* debounce = new ManualTimer;
    const auto connectivity = std::make_shared<AppInternetConnectionCubit>(
        std::make_shared<ConnectionCheckerImpl>(reachability, bed.service, 10s), AppInternetConnectionCubit::kDebounce,
        nullptr, std::unique_ptr<SingleShotTimer>(debounce));
    const auto settle = [&] { return waitUntil([&] { return debounce->running.has_value(); }) && debounce->fire(); };
    makeCubit(connectivity);
    EXPECT_TRUE(connectivity->isListening()) << "the bus follows the network, whatever page is shown";
    ASSERT_TRUE(settle());
    await(cubit->connect());

    reachability->change(ReachabilityStatus::Disconnected);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(connectivity->stateAs<AppInternetConnectionStatus>()->isConnected);
    refuseAndDrop();
    for (const milliseconds expected : {5s, 10s, 20s}) {
        ASSERT_EQ(nextWait(), expected);
        ASSERT_TRUE(retry->fire());
    }
    ASSERT_EQ(nextWait(), 40s);
    const int attempts = log->count(QStringLiteral("Reconnecting"));

    // Back online while the server still refuses: the attempt goes at once, and the refusals so far,
    // the network's, no longer count.
    reachability->change(ReachabilityStatus::Connected);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(log->waitFor(QStringLiteral("Reconnecting"), attempts + 1));
    EXPECT_EQ(nextWait(), 5s);

    hub().refuseConnectionsFor(0ms);
    ASSERT_TRUE(retry->fire());
    EXPECT_TRUE(log->waitFor(QStringLiteral("Connected"), 2));

    // Back online while connected: nothing to do.
    const int states = int(log->states.size());
    reachability->change(ReachabilityStatus::Disconnected);
    ASSERT_TRUE(settle());
    reachability->change(ReachabilityStatus::Connected);
    ASSERT_TRUE(settle());
    EXPECT_EQ(int(log->states.size()), states);
    EXPECT_FALSE(retry->running);

    cubit.reset();
    EXPECT_FALSE(connectivity->isListening()) << "the bus gone, nobody follows the network";
}

TEST_F(AppSocketReconnectTest, TheWantedChannelsGoWithEveryConnectionAndAGoneSubscriptionDoesNot)
{
    makeCubit();
    const std::string presence = presenceOf(partner).toStdString();
    const std::string points = pointsOf(partner).toStdString();
    // Asked for before the bus is up: they go with the first connection, each channel once.
    BusSubscription room = cubit->subscribe({presenceOf(partner), pointsOf(partner)});
    const BusSubscription usage = cubit->subscribe({pointsOf(partner)});
    await(cubit->connect());
    ASSERT_TRUE(waitUntil([&] { return heard() == std::set<std::string>{presence, points}; }));
    EXPECT_EQ(lastSubscription(), (Json{{"channels", {presence, points}}, {"last", 0}}));
    EXPECT_EQ(sent.count(QStringLiteral("subscribe")), 1);

    // After a drop nobody asks again, yet the new connection hears the same channels.
    hub().dropConnections();
    ASSERT_TRUE(log->waitFor(QStringLiteral("Connected"), 2));
    ASSERT_TRUE(waitUntil([&] { return heard() == std::set<std::string>{presence, points}; }));
    EXPECT_EQ(hub().sendToChannel(presence, "bus.bus/im_status_updated", {{"im_status", "online"}}), 1);
    ASSERT_TRUE(log->waitFor(QStringLiteral("NewMessage")));

    // A subscription that goes is told to the open connection, and no later one hears its channels.
    room.cancel();
    ASSERT_TRUE(waitUntil([&] { return heard() == std::set<std::string>{points}; }));
    EXPECT_EQ(lastSubscription(), (Json{{"channels", {points}}, {"last", 0}}));
    refuseAndDrop();
    ASSERT_TRUE(nextWait());

    // Asked for while the bus is down: it goes with the next connection.
    const BusSubscription card = cubit->subscribe({presenceOf(partner)});
    hub().refuseConnectionsFor(0ms);
    ASSERT_TRUE(retry->fire());
    ASSERT_TRUE(log->waitFor(QStringLiteral("Connected"), 3));
    ASSERT_TRUE(waitUntil([&] { return heard() == std::set<std::string>{presence, points}; }));
    EXPECT_EQ(sent.count(QStringLiteral("subscribe")), 4) << "one frame per connection and one per change while up";
}

TEST_F(AppSocketReconnectTest, ANotificationTheServerSendsAgainIsNotHandedOutTwice)
{
    makeCubit();
    await(cubit->connect());
    ASSERT_EQ(bed.standin.pushNotifications(partner, {{"sale.order/write", {{"id", 4}}}, {"research/points_update", {{"points", 3}}}}), 1);
    ASSERT_TRUE(log->waitFor(QStringLiteral("NewMessage"), 1));
    const Json first = log->frames().back();
    ASSERT_EQ(first.size(), 2u);

    // The next connection gets both again, beside one it has not had.
    hub().dropConnections();
    ASSERT_TRUE(log->waitFor(QStringLiteral("Connected"), 2));
    const Json fresh{{"id", first.back()["id"].get<qint64>() + 1000},
                     {"message", {{"type", "sale.order/write"}, {"payload", {{"id", 5}}}}}};
    Json again = first;
    again.push_back(fresh);
    ASSERT_EQ(bed.standin.pushFrame(partner, QString::fromStdString(again.dump())), 1);
    ASSERT_TRUE(log->waitFor(QStringLiteral("NewMessage"), 2));
    EXPECT_EQ(log->frames().back(), Json::array({fresh}));

    // A frame of nothing new gives no state at all: the next state is the next news.
    ASSERT_EQ(bed.standin.pushFrame(partner, QString::fromStdString(first.dump())), 1);
    ASSERT_EQ(bed.standin.pushNotification(partner, "sale.order/write", {{"id", 6}}), 1);
    ASSERT_TRUE(log->waitFor(QStringLiteral("NewMessage"), 3));
    EXPECT_EQ(log->frames().back()[0]["message"]["payload"], (Json{{"id", 6}}));
    EXPECT_EQ(log->count(QStringLiteral("NewMessage")), 3);
}

} // namespace
} // namespace velmora::test
