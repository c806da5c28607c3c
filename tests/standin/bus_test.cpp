#include "async.h"
#include "bus/bus_hub.h"
#include "standin_fixture.h"

#include <QTcpSocket>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

// Sends a websocket upgrade by hand and returns the status line of the answer.
QByteArray upgradeStatusLine(const QUrl& base, const QByteArray& target, const QByteArray& authorization)
{
    QTcpSocket socket;
    socket.connectToHost(base.host(), quint16(base.port()));
    if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) {
        return {};
    }
    QByteArray head = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
    if (!authorization.isEmpty()) {
        head += "Authorization: " + authorization + "\r\n";
    }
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
    EXPECT_EQ(standin.server().bus().connectionCount(), 0);
}

TEST(BusRefusal, AWebSocketClientWithoutTokenNeverConnects)
{
    StandinFixture standin;
    QWebSocket socket;
    bool connected = false;
    bool failed = false;
    QObject::connect(&socket, &QWebSocket::connected, [&] { connected = true; });
    QObject::connect(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), [&] { failed = true; });
    QObject::connect(&socket, &QWebSocket::disconnected, [&] { failed = true; });
    QUrl url = standin.baseUrl();
    url.setScheme(QStringLiteral("ws"));
    url.setPath(QStringLiteral("/api/websocket"));
    url.setQuery(QStringLiteral("version=18.0-2"));
    socket.open(url);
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
    socket.write("GET /nowhere HTTP/1.1\r\nHo");
    socket.flush();
    QTimer::singleShot(50, &socket, [&] { socket.write("st: 127.0.0.1\r\n\r\n"); });
    ASSERT_TRUE(waitUntil([&] { return socket.canReadLine(); }));
    EXPECT_EQ(socket.readLine().trimmed(), QByteArray("HTTP/1.1 404 Not Found"));
}

} // namespace
} // namespace velmora::test
