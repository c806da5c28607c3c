#include "async.h"
#include "auth_test_support.h"
#include "bus/bus_hub.h"
#include "bus_client.h"
#include "discuss/discussions.h"
#include "records/record_store.h"
#include "standin_fixture.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Sends a websocket upgrade by hand and returns the status line of the answer.
QByteArray upgradeStatusLine(const QUrl& base, const QByteArray& target, const QByteArray& authorization)
{
    QTcpSocket socket;
    socket.connectToHost(base.host(), quint16(base.port()));
    // An empty result matches none of the expected status lines, so a failed connection fails the
    // test that asked.
    if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) {
        return {};
    }
    QByteArray head = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    // An empty value leaves the header out altogether, which is the case of a client that sends no
    // token.
    if (!authorization.isEmpty()) {
        head += "Authorization: " + authorization + "\r\n";
    }
    // The extra line break is the blank line that ends the head; until it arrives the request is
    // incomplete.
    socket.write(head + "\r\n");
    waitUntil([&] { return socket.canReadLine(); });
    return socket.readLine().trimmed();
}

TEST(BusRefusal, BadUpgradesAreAnsweredBeforeAnyUpgrade)
{
    StandinFixture standin;
    struct Case {
        QByteArray target;
        QByteArray authorization;
        QByteArray expected;
    };
    // The order of the checks shows in the answers: "Bearer x" is no valid token either, yet a
    // wrong or absent version gives 400 and an unknown path gives 404. Only a request with the
    // right path and version gets as far as the 401 for its token.
    const std::vector<Case> cases = {
        {"/api/websocket?version=18.0-2", "", "HTTP/1.1 401 Unauthorized"},
        {"/api/websocket?version=18.0-2", "Bearer not.a.token", "HTTP/1.1 401 Unauthorized"},
        {"/api/websocket?version=17.0-1", "Bearer x", "HTTP/1.1 400 Unsupported Bus Version"},
        {"/api/websocket", "Bearer x", "HTTP/1.1 400 Unsupported Bus Version"},
        {"/api/other", "Bearer x", "HTTP/1.1 404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString() + " / " + c.authorization.toStdString());
        EXPECT_EQ(upgradeStatusLine(standin.baseUrl(), c.target, c.authorization), c.expected);
    }
    // A refused upgrade must leave no connection behind in the hub.
    EXPECT_EQ(standin.server().bus().connectionCount(), 0);
}

TEST(BusRefusal, AWebSocketClientWithoutTokenNeverConnects)
{
    StandinFixture standin;
    QWebSocket socket;
    bool connected = false;
    bool failed = false;
    QObject::connect(&socket, &QWebSocket::connected, [&] { connected = true; });
    // `error` is both a signal and a getter in QWebSocket, so qOverload picks the signal. A
    // refusal may show as an error or as a disconnect, and either one sets `failed`.
    QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), [&] { failed = true; });
    QObject::connect(&socket, &QWebSocket::disconnected, [&] { failed = true; });
    QUrl url = standin.baseUrl();
    url.setScheme(QStringLiteral("ws"));
    url.setPath(QStringLiteral("/api/websocket"));
    url.setQuery(QStringLiteral("version=18.0-2"));
    socket.open(url);
    // Waits for either outcome, so a connection that wrongly succeeds is reported by the check
    // below and not as a timeout.
    ASSERT_TRUE(waitUntil([&] { return failed || connected; }));
    EXPECT_FALSE(connected);
}

TEST(BusRefusal, PlainHttpStillWorksBesideTheGate)
{
    StandinFixture standin;
    // A request whose head arrives in two pieces still reaches the HTTP server.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(standin.baseUrl().port()));
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    // The cut falls inside the "Host" header name, so the first piece cannot be taken for a
    // complete head. flush() pushes it out before the second piece is written 50 ms later.
    socket.write("GET /nowhere HTTP/1.1\r\nHo");
    socket.flush();
    // The timer has the socket as its context, so it cannot fire once the socket is gone. It goes
    // off while the wait below runs.
    QTimer::singleShot(50, &socket, [&] { socket.write("st: 127.0.0.1\r\n\r\n"); });
    ASSERT_TRUE(waitUntil([&] { return socket.canReadLine(); }));
    EXPECT_EQ(socket.readLine().trimmed(), QByteArray("HTTP/1.1 404 Not Found"));
}

class Bus : public AuthTest {
protected:
    // Reads the id from the token's verified payload, so the tests need not know which ids the
    // demo accounts were given.
    std::int64_t partnerOf(const std::string& token) { return payloadOf(token)["partner"]["id"].get<std::int64_t>(); }
};

TEST_F(Bus, PushedNotificationsReachOnlyThePartnersConnections)
{
    const std::string token = signInDemo();
    const std::string otherToken = signIn(standin::unverifiedDemoAccount().email, standin::unverifiedDemoAccount().password);
    BusClient mine(standin.baseUrl(), token);
    // A second connection with the same token: the push must reach each connection of the partner,
    // not just one.
    BusClient second(standin.baseUrl(), token);
    BusClient theirs(standin.baseUrl(), otherToken);
    ASSERT_TRUE(mine.waitConnected() && second.waitConnected() && theirs.waitConnected());

    const std::vector<standin::BusMessage> messages = {{"sale.order/write", {{"id", 4}}},
                                                       {"user_notification", {{"data", {{"mail.message", Json::array()}}}}}};
    // The result counts connections, not messages: two messages to two open connections give 2,
    // and both messages travel in one frame.
    EXPECT_EQ(standin.pushNotifications(partnerOf(token), messages), 2);
    ASSERT_TRUE(waitUntil([&] { return !mine.frames.empty() && !second.frames.empty(); }));
    const Json& frame = mine.frames.front();
    ASSERT_TRUE(frame.is_array());
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_TRUE(frame[0]["id"].is_number_integer());
    // Ids rise within a frame, in the order in which the messages were pushed.
    EXPECT_LT(frame[0]["id"].get<int>(), frame[1]["id"].get<int>());
    EXPECT_EQ(frame[0]["message"], (Json{{"type", "sale.order/write"}, {"payload", {{"id", 4}}}}));
    EXPECT_EQ(frame[1]["message"]["type"], "user_notification");
    // Both connections get the same frame, ids included, so the ids belong to the messages and not
    // to a connection.
    EXPECT_EQ(second.frames.front(), frame);

    // Nothing can be awaited for a frame that should not come, so this leaves time for a stray one
    // to arrive.
    QTest::qWait(50);
    EXPECT_TRUE(theirs.frames.empty());
}

// The presence and points channels of a partner, as the client names them.
std::string presenceOf(std::int64_t partner)
{
    return "odoo-presence-res.partner_" + std::to_string(partner);
}

std::string pointsOf(std::int64_t partner)
{
    // The closing brace is part of the name: partner 7 gives "research-points-res.partner_7}". The
    // subscription test below also sends the name without it and expects that one to be dropped.
    return "research-points-res.partner_" + std::to_string(partner) + "}";
}

TEST_F(Bus, ClientFramesAreReadAndSubscriptionsKept)
{
    const std::string token = signInDemo();
    const std::int64_t partner = partnerOf(token);
    BusClient client(standin.baseUrl(), token);
    ASSERT_TRUE(client.waitConnected());
    // The spy must exist before the frames are sent, as it records only signals emitted after its
    // creation.
    QSignalSpy received(&standin.server().bus(), &standin::BusHub::frameReceived);
    client.send({{"event_name", "update_presence"}, {"data", {{"inactivity_period", 163922}, {"im_status_ids_by_model", Json::object()}}}});
    client.send({{"event_name", "subscribe"}, {"data", {{"channels", {presenceOf(partner), pointsOf(partner)}}, {"last", 0}}}});
    client.socket.sendTextMessage(QStringLiteral("not json"));
    // Two of the three frames are JSON with an event name, and those are the ones counted.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    // The second argument of the signal is the event name.
    EXPECT_EQ(received[0][1].toString(), QStringLiteral("update_presence"));
    EXPECT_EQ(standin.server().bus().subscribedChannels(partner), (std::set<std::string>{presenceOf(partner), pointsOf(partner)}));

    // One connection subscribed to this channel, hence 1.
    EXPECT_EQ(standin.server().bus().sendToChannel(pointsOf(partner), "research/points_update", {{"points", 3}}), 1);
    ASSERT_TRUE(waitUntil([&] { return !client.frames.empty(); }));
    EXPECT_EQ(client.frames.front()[0]["message"]["payload"], (Json{{"points", 3}}));
}

// A connection hears only what its signed-in person may: their own partner's channels, those of records
// they may read (a discussion channel they are a member of) and the presence of the people they share a
// discussion with. Another person's channel, a record they may not read, the presence of a stranger and a
// name of no record are dropped from the subscription, and what is sent on another person's channel never
// reaches them.
TEST_F(Bus, SubscriptionsAreBoundToWhatThePersonMayHear)
{
    const std::string token = signInDemo();
    const std::string otherToken = signIn(standin::unverifiedDemoAccount().email, standin::unverifiedDemoAccount().password);
    const std::int64_t mine = partnerOf(token);
    const std::int64_t theirs = partnerOf(otherToken);
    // A record's channel follows the record's access rule: an order is heard by the partner it belongs to.
    auto& records = standin.server().records();
    // create() returns the new record's id, and model, underscore and id make up the channel name.
    const std::string myOrder = "sale.order_" + std::to_string(records.create("sale.order", {{"name", "S1"}, {"partner_id", mine}}));
    const std::string theirOrder = "sale.order_" + std::to_string(records.create("sale.order", {{"name", "S2"}, {"partner_id", theirs}}));
    // A partner who shares no discussion with the demo account, so that their presence must stay
    // unheard.
    const std::int64_t stranger = records.create("res.partner", {{"name", "Someone Else"}});
    // A discussion is heard by its members only.
    auto& discussions = standin.server().discussions();
    const std::string myDiscussion = "discuss.channel_" + discussions.botChannelOf(mine)->at("id").dump();
    const std::string theirDiscussion = "discuss.channel_" + discussions.botChannelOf(theirs)->at("id").dump();
    BusClient me(standin.baseUrl(), token);
    BusClient them(standin.baseUrl(), otherToken);
    ASSERT_TRUE(me.waitConnected() && them.waitConnected());
    QSignalSpy received(&standin.server().bus(), &standin::BusHub::frameReceived);

    const std::string own = "res.partner_" + std::to_string(mine);
    // Subscribes to nothing but their own presence. The counts further down rest on this: their
    // own points channel has no listener.
    them.send({{"event_name", "subscribe"}, {"data", {{"channels", {presenceOf(theirs)}}, {"last", 0}}}});
    // Asks for 17 names, of which 6 are kept: the person's own channel, presence and points, their
    // order, their discussion and the other person's presence. The last four names are malformed:
    // an id that is no number, no id, no model and an empty string.
    me.send({{"event_name", "subscribe"},
             {"data",
              {{"channels",
                {own, presenceOf(mine), pointsOf(mine), myOrder, theirOrder, presenceOf(theirs), pointsOf(theirs),
                 presenceOf(stranger), "res.partner_" + std::to_string(theirs),
                 "research-points-res.partner_" + std::to_string(mine), myDiscussion, theirDiscussion, "points-7",
                 "res.partner_x", "res.partner_", "_7", ""}},
               {"last", 0}}}});
    // One subscribe frame from each client; only when both are read are the stored channels
    // complete.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(standin.server().bus().subscribedChannels(mine),
              (std::set<std::string>{own, presenceOf(mine), pointsOf(mine), myOrder, presenceOf(theirs), myDiscussion}));
    EXPECT_EQ(standin.server().bus().subscribedChannels(theirs), (std::set<std::string>{presenceOf(theirs)}));

    // Both connections asked for this presence and may hear it, hence 2. The next three channels
    // were dropped or never asked for and reach nobody, and the last is heard by its owner alone.
    EXPECT_EQ(standin.server().bus().sendToChannel(presenceOf(theirs), "bus.bus/im_status_updated", {{"im_status", "online"}}), 2);
    EXPECT_EQ(standin.server().bus().sendToChannel(pointsOf(theirs), "research/points_update", {{"points", 9}}), 0);
    EXPECT_EQ(standin.server().bus().sendToChannel(theirDiscussion, "mail.record/insert", {{"mail.message", Json::array()}}), 0);
    EXPECT_EQ(standin.server().bus().sendToChannel(presenceOf(stranger), "bus.bus/im_status_updated", {{"im_status", "away"}}), 0);
    EXPECT_EQ(standin.server().bus().sendToChannel(presenceOf(mine), "bus.bus/im_status_updated", {{"im_status", "away"}}), 1);
    // Adds up the counts above: two frames for `me`, one for `them`.
    ASSERT_TRUE(waitUntil([&] { return !them.frames.empty() && me.frames.size() >= 2; }));
    QTest::qWait(50);
    ASSERT_EQ(me.frames.size(), 2u);
    EXPECT_EQ(me.frames[0][0]["message"]["payload"], (Json{{"im_status", "online"}}));
    EXPECT_EQ(me.frames[1][0]["message"]["payload"], (Json{{"im_status", "away"}}));
    ASSERT_EQ(them.frames.size(), 1u);
    EXPECT_EQ(them.frames.front()[0]["message"]["payload"], (Json{{"im_status", "online"}}));
}

TEST_F(Bus, TestsCanDropAndRefuseConnections)
{
    const std::string token = signInDemo();
    BusClient first(standin.baseUrl(), token);
    ASSERT_TRUE(first.waitConnected());
    // Refusing starts before the drop, so there is no moment in between at which a new connection
    // would be let in.
    standin.server().bus().refuseConnectionsFor(std::chrono::milliseconds(300));
    standin.server().bus().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return first.closed; }));

    BusClient refused(standin.baseUrl(), token);
    EXPECT_FALSE(refused.waitConnected());
    // Outlasts the 300 ms of refusal, so that the next client is let in again.
    QTest::qWait(350);
    BusClient later(standin.baseUrl(), token);
    EXPECT_TRUE(later.waitConnected());
    // Only `later` counts: the dropped connection and the refused one must not linger in the hub.
    EXPECT_EQ(standin.server().bus().connectionCount(partnerOf(token)), 1);
}

TEST_F(Bus, RawFramesGoOutAsTheyAreAndFramesSentBeforeADropArrive)
{
    const std::string token = signInDemo();
    BusClient client(standin.baseUrl(), token);
    ASSERT_TRUE(client.waitConnected());
    // An object where clients otherwise get a list: the text goes out without being wrapped or
    // checked.
    EXPECT_EQ(standin.pushFrame(partnerOf(token), QStringLiteral(R"({"not": "a list"})")), 1);
    // Sent and dropped in one go: the frames still reach the client before the connection ends.
    for (int i = 1; i <= 3; ++i) {
        standin.pushNotification(partnerOf(token), "sale.order/write", {{"id", i}});
    }
    standin.server().bus().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return client.closed; }));
    // One raw frame and three notifications, each in a frame of its own, so `frames[3]` holds the
    // one with id 3.
    ASSERT_EQ(client.frames.size(), 4u);
    EXPECT_EQ(client.frames[0], (Json{{"not", "a list"}}));
    EXPECT_EQ(client.frames[3][0]["message"]["payload"]["id"], 3);
}

TEST_F(Bus, AnEndedSessionCannotOpenTheBus)
{
    const std::string token = signInDemo();
    standin.advanceClock(3601);
    BusClient expired(standin.baseUrl(), token);
    EXPECT_FALSE(expired.waitConnected());
}

} // namespace
} // namespace velmora::test
