/*
 * Holds each new connection until its request head is complete, then hands the socket on: upgrades
 * to onUpgrade_, other requests to the HTTP server as pending connections. The head is only peeked
 * at, so the next owner still reads it from the first byte. While the gate holds the socket, a
 * timer and the gate's signal connections look after it, and both must be gone before the
 * handover.
 */
#include "http/connection_gate.h"

#include "http/request_size_guard.h"

#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace velmora::standin {
namespace {

constexpr int kHeadTimeoutMs = 30'000;

} // namespace

std::optional<RequestHead> parseRequestHead(const QByteArray& bytes)
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0) {
        return std::nullopt;
    }
    // Splitting at the line feed leaves a carriage return on each line, which the trimmed() calls
    // remove.
    const QList<QByteArray> lines = bytes.left(end).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    RequestHead head;
    // Any other request line leaves method and target empty but still gives a head, as none tells
    // inspect to wait for more bytes.
    if (requestLine.size() == 3) {
        head.method = requestLine[0];
        head.target = QUrl::fromEncoded(requestLine[1]);
    }
    for (const QByteArray& line : lines.mid(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) {
            head.headers[line.left(colon).trimmed().toLower()] = line.mid(colon + 1).trimmed();
        }
    }
    return head;
}

QByteArray RequestHead::header(const QByteArray& lowerCaseName) const
{
    // The lookup is exact, so the name must be in lower case. A missing header and an empty one
    // both give an empty array.
    const auto found = headers.find(lowerCaseName);
    return found == headers.end() ? QByteArray() : found->second;
}

bool RequestHead::isWebSocketUpgrade() const
{
    return header("upgrade").toLower() == "websocket";
}

// The reason is both the status phrase and the body, so it must not contain a line break.
QByteArray refusalAnswer(int status, const QByteArray& reason)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(reason.size())
        + "\r\nConnection: close\r\n\r\n" + reason;
}

void refuseConnection(QTcpSocket* socket, int status, const QByteArray& reason)
{
    socket->write(refusalAnswer(status, reason));
    socket->disconnectFromHost();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // If the socket closed during disconnectFromHost, the signal came before the connect above and
    // would not delete it.
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
    }
}

ConnectionGate::ConnectionGate(UpgradeHandler onUpgrade, BodyLimit bodyLimit, QObject* parent)
    : QTcpServer(parent), onUpgrade_(std::move(onUpgrade)), bodyLimit_(std::move(bodyLimit))
{
}

void ConnectionGate::incomingConnection(qintptr handle)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    auto* timeout = new QTimer(socket);
    timeout->setSingleShot(true);
    connect(timeout, &QTimer::timeout, socket, [socket] { socket->abort(); });
    // Runs from the accept and is not restarted by arriving bytes, so a head that trickles in is
    // cut off as well.
    timeout->start(kHeadTimeoutMs);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { inspect(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

void ConnectionGate::inspect(QTcpSocket* socket)
{
    // The four extra bytes leave room for the blank line after a head of full length: 16384 + 4.
    const QByteArray bytes = socket->peek(kMaxHeadBytes + 4);
    const auto head = parseRequestHead(bytes);
    if (!head) {
        if (bytes.size() > kMaxHeadBytes) {
            socket->disconnect(this);
            refuseConnection(socket, 431, "Request Header Fields Too Large");
        }
        return; // wait for the rest of the head
    }
    // From here on the socket belongs to its next owner.
    socket->disconnect(this);
    // Drops the gate's deleteLater on disconnected, which would otherwise delete a socket that its
    // next owner still uses.
    socket->disconnect(socket);
    qDeleteAll(socket->findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
    if (head->isWebSocketUpgrade()) {
        onUpgrade_(socket, *head);
        return;
    }
    // The guard hears each readyRead before the HTTP server, which connects when it takes the socket.
    RequestSizeGuard::watch(socket, bodyLimit_);
    addPendingConnection(socket);
    // The HTTP server listens for readyRead from now on; the head is already buffered.
    emit socket->readyRead();
}

} // namespace velmora::standin
