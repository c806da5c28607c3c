// The bus under a failing network: connections dropped at random moments and refused for a while.

#include "async.h"
#include "bus_testbed.h"
#include "socket_states.h"

#include "bus/bus_hub.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// The states that may follow each state: one attempt at a time, each attempt ending in Connected
// or Disconnected before the next one starts.
::testing::AssertionResult followsTheStateOrder(const SocketStates& log)
{
    static const std::map<QString, QStringList> next = {
        {"Initial", {"Connecting"}},
        {"Connecting", {"Connected", "Disconnected"}},
        {"Connected", {"NewMessage", "Disconnected"}},
        {"NewMessage", {"NewMessage", "Disconnected"}},
        {"Disconnected", {"Reconnecting"}},
        {"Reconnecting", {"Connecting"}},
    };
    const QStringList kinds = log.kinds();
    QString previous = QStringLiteral("Initial");
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (!next.at(previous).contains(kinds[i])) {
            return ::testing::AssertionFailure() << previous.toStdString() << " -> " << kinds[i].toStdString() << " at "
                                                 << log.times[std::size_t(i)].count() << " ms in "
                                                 << kinds.join(QStringLiteral(", ")).toStdString();
        }
        previous = kinds[i];
    }
    return ::testing::AssertionSuccess();
}

class AppSocketFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        partner = bed.signIn();
        QObject::connect(&hub(), &standin::BusHub::clientConnected, &context, [this] {
            maxOpen = std::max(maxOpen, hub().connectionCount(partner));
        });
    }

    standin::BusHub& hub() { return bed.standin.server().bus(); }

    BusTestbed bed;
    qint64 partner = 0;
    QObject context;
    // The most connections the partner ever had open at once, as the server saw them.
    int maxOpen = 0;
};

TEST_F(AppSocketFaultsTest, FailedAttemptsFollowTheReconnectionLoop)
{
    constexpr auto delay = 250ms;
    const auto cubit = bed.makeCubit({.presenceInterval = 10s, .reconnectDelay = delay});
    SocketStates log(*cubit);
    await(cubit->connect());

    // Refused until three attempts after the drop have failed, however long they take.
    hub().refuseConnectionsFor(1h);
    hub().dropConnections();
    ASSERT_TRUE(log.waitFor(QStringLiteral("Disconnected"), 1 + 3));
    hub().refuseConnectionsFor(0ms);
    ASSERT_TRUE(log.waitFor(QStringLiteral("Connected"), 2));

    EXPECT_TRUE(followsTheStateOrder(log));
    const QStringList kinds = log.kinds();
    const std::string seen = kinds.join(QStringLiteral(", ")).toStdString();
    // Connecting, Connected, then (Disconnected, Reconnecting, Connecting) per failed attempt and the
    // last attempt's Connected.
    const int failedAttempts = (int(kinds.size()) - 2 - 1) / 3 - 1;
    EXPECT_GE(failedAttempts, 3) << seen;
    EXPECT_EQ(kinds.size(), 2 + 3 * (failedAttempts + 1) + 1) << seen;
    // After the drop's own Disconnected (index 2) the first attempt does not wait (tested below);
    // every later one waits at least the delay, less its spread, after the failed one.
    for (qsizetype i = 3; i + 1 < kinds.size(); ++i) {
        if (kinds[i] == "Disconnected") {
            const auto gap = log.times[std::size_t(i + 1)] - log.times[std::size_t(i)];
            EXPECT_GE(gap, delay * 4 / 5 - 10ms) << "later attempts wait after a failed one";
        }
    }
    EXPECT_EQ(maxOpen, 1);
}

// The first attempt after a drop starts at once: with a delay longer than any test lasts, the holder
// is connected again all the same.
TEST_F(AppSocketFaultsTest, TheFirstAttemptAfterADropDoesNotWaitTheDelay)
{
    const auto cubit = bed.makeCubit({.presenceInterval = 10s, .reconnectDelay = 1h});
    SocketStates log(*cubit);
    await(cubit->connect());

    hub().dropConnections();
    ASSERT_TRUE(log.waitFor(QStringLiteral("Connected"), 2)) << log.kinds().join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(log.kinds(), (QStringList{"Connecting", "Connected", "Disconnected", "Reconnecting", "Connecting",
                                        "Connected"}));
    EXPECT_EQ(maxOpen, 1);
}

// The server drops the bus 100 times (and now and then refuses it for a while) during a stream of
// notifications to the person and to a channel subscribed before the first connection: every frame a
// connection received is handed out once, none twice, and the channel still delivers after the last drop
// without anyone subscribing again. Frames sent while no connection was up reach nobody (a reload shows them).
TEST_F(AppSocketFaultsTest, AHundredDropsLoseAndRepeatNoFrameAndKeepTheSubscriptions)
{
    constexpr int kDrops = 100;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

    const auto cubit = bed.makeCubit({.presenceInterval = 40ms, .reconnectDelay = 50ms});
    const QString channel = QStringLiteral("odoo-presence-res.partner_%1").arg(partner);
    const BusSubscription presence = cubit->subscribe({channel});
    SocketStates log(*cubit);
    // How many connections received each pushed frame (by the number it carries), and how many times
    // the holder reported it.
    std::map<int, int> delivered;
    std::map<int, int> received;
    cubit->listen(&context, [&](const AppSocketCubit::StatePtr& state) {
        if (const auto* frame = dynamic_cast<const AppSocketNewMessage*>(state.get())) {
            for (const Json& notification : frame->notifications) {
                ++received[notification["message"]["payload"]["id"].get<int>()];
            }
        }
    });
    // Odd frames go to the person, even ones to the subscribed channel.
    const auto push = [&](int number) {
        return number % 2 ? bed.standin.pushNotification(partner, "sale.order/write", {{"id", number}})
                          : hub().sendToChannel(channel.toStdString(), "bus.bus/im_status_updated", {{"id", number}});
    };

    // Frames go out at random moments, whatever the connection is doing.
    int pushed = 0;
    QTimer pusher;
    pusher.setSingleShot(true);
    QObject::connect(&pusher, &QTimer::timeout, &context, [&] {
        ++pushed;
        delivered[pushed] = push(pushed);
        pusher.start(between(0, 8));
    });
    pusher.start(0);

    // Each connection is dropped at a random moment after it is up; now and then the server then
    // refuses connections for a while.
    int drops = 0;
    cubit->listen(&context, [&](const AppSocketCubit::StatePtr& state) {
        if (!dynamic_cast<const AppSocketConnected*>(state.get()) || drops >= kDrops) {
            return;
        }
        QTimer::singleShot(between(0, 60), &context, [&] {
            ++drops;
            if (drops % 6 == 0) {
                hub().refuseConnectionsFor(std::chrono::milliseconds(between(100, 300)));
            }
            hub().dropConnections();
        });
    });

    cubit->connect();
    ASSERT_TRUE(waitUntil([&] { return drops == kDrops && log.count(QStringLiteral("Connected")) == kDrops + 1; }, 100s));
    pusher.stop();
    // The last connection hears the channel again once its subscription is in; a last frame to the
    // person after that: everything sent before it has been read by then.
    ASSERT_TRUE(waitUntil([&] { return hub().sendToChannel(channel.toStdString(), "bus.bus/im_status_updated", {{"id", -2}}) == 1; }));
    ASSERT_EQ(bed.standin.pushNotification(partner, "sale.order/write", {{"id", -1}}), 1);
    ASSERT_TRUE(waitUntil([&] { return received.contains(-1); }));
    EXPECT_GE(received[-2], 1) << "the channel subscribed before the first connection delivers after the last drop";

    EXPECT_TRUE(followsTheStateOrder(log));
    EXPECT_EQ(maxOpen, 1) << "never two connections at once";
    int deliveredFrames = 0;
    int deliveredToTheChannel = 0;
    for (const auto& [number, connections] : delivered) {
        EXPECT_LE(connections, 1);
        EXPECT_EQ(received[number], connections ? 1 : 0) << "frame " << number << " sent to " << connections;
        deliveredFrames += connections;
        deliveredToTheChannel += number % 2 ? 0 : connections;
    }
    EXPECT_GT(deliveredFrames, kDrops) << "the test pushed too few frames while connected to mean much";
    EXPECT_GT(deliveredToTheChannel, kDrops / 2) << "the channel delivered across the drops";
    for (const auto& [number, times] : received) {
        EXPECT_TRUE(number < 0 || delivered.contains(number)) << "frame " << number << " was never pushed";
    }
}

} // namespace
} // namespace velmora::test
