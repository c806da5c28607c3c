// Request bodies longer than their route takes are refused from their head, before any of the body
// is read: on every request of a connection, whoever sends it.
#include "async.h"
#include "auth_test_support.h"

#include <QTcpSocket>

namespace velmora::test {
namespace {

// Counts in units of 1024, so `kMb + 1` is 1,048,577 bytes. The qint64 type matches the length
// that head() takes.
constexpr qint64 kMb = 1024 * 1024;

// One connection to the stand-in, written and read by hand.
class RawConnection {
public:
    // Waits until the socket is connected, so that a test can call send() on the very next line.
    explicit RawConnection(const QUrl& base)
    {
        socket_.connectToHost(base.host(), quint16(base.port()));
        waitUntil([&] { return socket_.state() == QAbstractSocket::ConnectedState; });
    }

    void send(const QByteArray& bytes) { socket_.write(bytes); }

    // The status line of the next answer, its head and body read; empty when none came.
    QByteArray nextStatusLine()
    {
        if (!waitUntil([&] { return socket_.canReadLine(); })) {
            return {};
        }
        const QByteArray status = socket_.readLine().trimmed();
        qint64 length = 0;
        // Waits for a full line before each read, as the head may arrive in pieces. The blank line
        // that ends the head trims to "" and stops the loop, as does a wait that times out.
        for (QByteArray line; waitUntil([&] { return socket_.canReadLine(); }) && (line = socket_.readLine().trimmed()) != "";) {
            if (line.toLower().startsWith("content-length:")) {
                // 15 is the length of "content-length:", so only the number is left to convert.
                length = line.mid(15).trimmed().toLongLong();
            }
        }
        // Takes the body off the socket too; left there, it would be read as the status line of
        // the next answer on this connection. Without a Content-Length header, `length` stays 0
        // and nothing is taken.
        waitUntil([&] { return socket_.bytesAvailable() >= length; });
        socket_.read(length);
        return status;
    }

private:
    QTcpSocket socket_;
};

// Only declares the length. A test can claim 200 MB without sending a byte, or append a real body
// itself.
QByteArray head(const QByteArray& requestLine, qint64 contentLength)
{
    return requestLine + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(contentLength) + "\r\n\r\n";
}

using BodyLimit = AuthTest;

TEST_F(BodyLimit, ABodyLongerThanItsRouteTakesIsRefusedBeforeItIsSent)
{
    struct Case {
        QByteArray requestLine;
        qint64 length;
    };
    // The `+ 1` entries sit one byte past a limit. For sign-in, the next test posts exactly kMb
    // and is accepted, so the two together fix the limit at 1,048,576 bytes.
    const std::vector<Case> cases = {
        {"POST /api/auth/signin", 200 * kMb},
        {"POST /api/auth/signin", kMb + 1},
        {"POST /api/dataset/call_kw", 2 * kMb},
        {"POST /oauth/token", 2 * kMb},
        {"GET /api/content/ir.attachment/1/datas", 2 * kMb},
        {"POST /api/auth/profile-update", 16 * kMb + 1},
        {"POST /api/file/word-count", 32 * kMb + 1},
        {"POST /api/mail/attachment/upload", 36 * kMb},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requestLine.toStdString() + " with " + std::to_string(c.length) + " bytes");
        // Each case gets its own connection and sends only the head, so an answer shows that the
        // server did not wait for the body.
        RawConnection connection(standin.baseUrl());
        connection.send(head(c.requestLine, c.length));
        EXPECT_EQ(connection.nextStatusLine(), "HTTP/1.1 413 Payload Too Large");
    }
    EXPECT_FALSE(signInDemo().empty()) << "the server goes on";
}

TEST_F(BodyLimit, BodiesWithinTheirRoutesLimitAreRead)
{
    struct Case {
        std::string route;
        qint64 length;
    };
    // 2 MB passes on the upload route, though the same size is refused on others.
    for (const Case& c : {Case{"auth/signin", kMb}, Case{"mail/attachment/upload", 2 * kMb}}) {
        SCOPED_TRACE(c.route);
        // Spaces are no JSON document, so a body that was read gives status 200 with an error
        // inside the reply.
        const HttpResult result = client.postRaw(c.route, QByteArray(c.length, ' '), "application/json");
        EXPECT_EQ(result.status, 200);
        EXPECT_TRUE(result.json().contains("error")) << "refused for what it says, not for its size";
    }
}

TEST_F(BodyLimit, EveryRequestOfAConnectionIsMeasured)
{
    RawConnection connection(standin.baseUrl());
    const QByteArray body = R"({"jsonrpc":"2.0","params":{}})";
    // The 29 bytes of the body are sent in full, so the next request starts cleanly on the same
    // connection.
    connection.send(head("POST /api/auth/signin", body.size()) + body);
    EXPECT_EQ(connection.nextStatusLine(), "HTTP/1.1 200 OK");
    connection.send(head("GET /nowhere", 0));
    EXPECT_EQ(connection.nextStatusLine(), "HTTP/1.1 404 Not Found");
    connection.send(head("POST /api/auth/signin", 200 * kMb));
    EXPECT_EQ(connection.nextStatusLine(), "HTTP/1.1 413 Payload Too Large");
}

TEST_F(BodyLimit, ABodyWithoutALengthIsRefused)
{
    RawConnection connection(standin.baseUrl());
    connection.send("POST /api/auth/signin HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n");
    EXPECT_EQ(connection.nextStatusLine(), "HTTP/1.1 411 Length Required");
}

TEST_F(BodyLimit, TheClientHearsTheRefusal)
{
    // Here the whole body is sent by a real client, which must still report the status.
    const HttpResult result = client.postRaw("auth/signin", QByteArray(2 * kMb, ' '), "application/json");
    EXPECT_EQ(result.status, 413);
}

} // namespace
} // namespace velmora::test
