/*
 * Checks the bus client in two settings. Against a listener that never answers, the tests look at
 * the address, the request headers and the handshake timeout; against the test server's bus hub,
 * they look at a connection's whole life. A connection is handed out while still opening, ready()
 * tells whether the handshake succeeded, and listen() then delivers frames and the end. Where a
 * test depends on the server side, it waits on the hub's connection count or on received data
 * before going on.
 */
#include "core/services/research/bus/socket_client.h"

#include "async.h"
#include "research_testbed.h"

#include "core/error/exceptions.h"

#include "bus/bus_hub.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

using namespace std::chrono_literals;

// A TCP listener that reads the head of the first request and never answers it.
class SilentServer {
public:
    SilentServer()
    {
        // Port 0 lets the system choose a free port, which baseUrl() then reads back.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            QTcpSocket* socket = server.nextPendingConnection();
            // The head may arrive in several pieces, so each read is appended, and tests wait for
            // the blank line that ends it before looking at headers.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { head += socket->readAll(); });
        });
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }

    // The value of a header of the request head, empty when it was not sent.
    QByteArray header(const QByteArray& name) const
    {
        for (const QByteArray& line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            // The request line of these handshakes has no colon and is skipped. Splitting at the
            // first colon keeps later ones in the value, as in an Origin with a port, and trimming
            // removes the carriage return left by the split at line feeds.
            if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                return line.mid(colon + 1).trimmed();
            }
        }
        return {};
    }

    QTcpServer server;
    QByteArray head;
};

class SocketClientTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
    std::shared_ptr<SecureStorageService> storage = std::make_shared<SecureStorageService>(store);
};

TEST_F(SocketClientTest, TheBusAddressFollowsTheServerAddress)
{
    // The scheme follows the base address, https to wss and http to ws, and a given port is kept.
    // Plain http is accepted here only for loopback hosts.
    const std::pair<const char*, const char*> accepted[] = {
        {"https://erp.example.com", "wss://erp.example.com/api/websocket?version=18.0-2"},
        {"https://erp.example.com:8443", "wss://erp.example.com:8443/api/websocket?version=18.0-2"},
        {"http://127.0.0.1:8069", "ws://127.0.0.1:8069/api/websocket?version=18.0-2"},
        {"http://localhost:8069", "ws://localhost:8069/api/websocket?version=18.0-2"},
    };
    for (const auto& [base, bus] : accepted) {
        EXPECT_EQ(SocketClient(QString::fromLatin1(base), storage).busAddress().toString(), QString::fromLatin1(bus));
    }
    // The token never travels in the clear to another computer.
    for (const char* refused : {"http://erp.example.com", "ws://127.0.0.1:8069", "erp.example.com"}) {
        // The constructor itself throws, before any connection is tried. A ws base is refused even
        // on loopback, and so is an address without a scheme.
        EXPECT_THROW(SocketClient(QString::fromLatin1(refused), storage), FailureException) << refused;
    }
}

TEST_F(SocketClientTest, TheHandshakeCarriesTheRequestHeadersAndTheOrigin)
{
    store->values.insert(QStringLiteral("auth_token"), QStringLiteral("token-123"));
    SilentServer server;
    // The short limit is what ends the handshake below, since the server stays silent.
    SocketClient client(server.baseUrl(), storage, 300ms);

    const auto connection = await(client.initialiseConnection());
    ASSERT_TRUE(waitUntil([&] { return server.head.contains("\r\n\r\n"); }));
    EXPECT_TRUE(server.head.startsWith("GET /api/websocket?version=18.0-2 HTTP/1.1\r\n")) << server.head.toStdString();
    EXPECT_EQ(server.header("Authorization"), "Bearer token-123");
    EXPECT_EQ(server.header("Content-Type"), "application/json; charset=UTF-8");
    // The origin is the http base address, not the ws address the request goes to.
    EXPECT_EQ(server.header("Origin"), server.baseUrl().toUtf8());
    EXPECT_EQ(server.header("Upgrade"), "websocket");

    // A bus that never answers the handshake counts as unreachable.
    EXPECT_EQ(connection->status(), BusConnection::Status::opening);
    try {
        await(connection->ready());
        ADD_FAILURE() << "a silent server must not make the connection ready";
    } catch (const FailureException& e) {
        EXPECT_EQ(e.failure(), (Failure{FailureKind::Network, "The bus did not answer in time."}));
    }
    EXPECT_EQ(connection->status(), BusConnection::Status::ended);
    EXPECT_FALSE(connection->send(QStringLiteral("{}")));
}

TEST_F(SocketClientTest, WithoutAStoredTokenNoAuthorizationIsSent)
{
    SilentServer server;
    SocketClient client(server.baseUrl(), storage, 300ms);
    const auto connection = await(client.initialiseConnection());
    ASSERT_TRUE(waitUntil([&] { return server.head.contains("\r\n\r\n"); }));
    EXPECT_EQ(server.header("Authorization"), "");
    connection->close();
}

class BusConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bed.signInDemoUser();
        // The id comes from the session that signing in stored, so the sign-in has to come first.
        partner = await(bed.storage->getJsonSession()).value()["partner"]["id"].get<qint64>();
    }

    std::shared_ptr<BusConnection> open() { return await(bed.service->socketClient().initialiseConnection()); }

    standin::BusHub& hub() { return bed.standin.server().bus(); }

    ResearchTestbed bed;
    qint64 partner = 0;
};

TEST_F(BusConnectionTest, FramesAreHeldUntilListenedToThenHandedOverOnceInOrder)
{
    const auto connection = open();
    await(connection->ready());
    // The client can be ready before the hub has registered the connection; a push sent in that
    // gap could miss it.
    ASSERT_TRUE(waitUntil([&] { return hub().connectionCount(partner) == 1; }));
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(bed.standin.pushNotification(partner, "sale.order/write", {{"id", i}}), 1);
    }
    QTest::qWait(100); // the frames are in before anyone listens

    QStringList frames;
    std::vector<std::optional<QString>> ends;
    connection->listen({.onFrame = [&](const QString& frame) { frames.append(frame); },
                        .onEnd = [&](const std::optional<QString>& error) { ends.push_back(error); }});
    EXPECT_TRUE(frames.isEmpty()) << "held frames follow from the event loop, not from inside listen()";
    // Sent right after listen(), while the first three may still be held: the order check below
    // fails if a live frame overtakes them.
    ASSERT_EQ(bed.standin.pushNotification(partner, "sale.order/write", {{"id", 4}}), 1);
    ASSERT_TRUE(waitUntil([&] { return frames.size() == 4; }));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Json::parse(frames[i].toStdString())[0]["message"]["payload"]["id"], i + 1);
    }

    // The end comes after the frames sent before it, once.
    ASSERT_EQ(bed.standin.pushNotification(partner, "sale.order/write", {{"id", 5}}), 1);
    hub().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return !ends.empty(); }));
    EXPECT_EQ(frames.size(), 5);
    // Leaves time for a second end to arrive, which the count below would show.
    QTest::qWait(50);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(connection->status(), BusConnection::Status::ended);
}

TEST_F(BusConnectionTest, ClosingStopsDeliveryAndEndsTheServersConnection)
{
    const auto connection = open();
    await(connection->ready());
    int frames = 0;
    int ends = 0;
    connection->listen({.onFrame = [&](const QString&) { ++frames; }, .onEnd = [&](const auto&) { ++ends; }});
    ASSERT_EQ(bed.standin.pushNotification(partner, "sale.order/write", {{"id", 1}}), 1);
    ASSERT_TRUE(waitUntil([&] { return frames == 1; }));

    connection->close();
    EXPECT_TRUE(waitUntil([&] { return hub().connectionCount(partner) == 0; }));
    QTest::qWait(50);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(ends, 0) << "whoever closes a connection is not told that it ended";
}

TEST_F(BusConnectionTest, ARefusedOrClosedOpeningFailsItsReadiness)
{
    hub().refuseConnectionsFor(10s);
    // Opening succeeds even though the server refuses; the refusal appears only when ready() is
    // awaited.
    const auto refused = open();
    EXPECT_THROW(await(refused->ready()), FailureException);
    // Lifts the refusal, so the second connection fails because of close() and not because of the
    // hub.
    hub().refuseConnectionsFor(0ms);

    const auto closed = open();
    // Taken before close(), so the test covers a caller already waiting: closing must fail that
    // wait and not leave it pending.
    auto ready = closed->ready();
    closed->close();
    EXPECT_THROW(await(std::move(ready)), FailureException);
    EXPECT_FALSE(closed->send(QStringLiteral("{}")));
}

} // namespace
} // namespace velmora::test
