#include "http/request_size_guard.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace velmora::standin {
namespace {

constexpr int kLingerMs = 5'000;

} // namespace

void RequestSizeGuard::watch(QTcpSocket* socket, ConnectionGate::BodyLimit bodyLimit)
{
    auto* guard = new RequestSizeGuard(socket, std::move(bodyLimit));
    connect(socket, &QTcpSocket::readyRead, guard, &RequestSizeGuard::onReadyRead);
}

RequestSizeGuard::RequestSizeGuard(QTcpSocket* socket, ConnectionGate::BodyLimit bodyLimit)
    : QObject(socket), socket_(socket), bodyLimit_(std::move(bodyLimit))
{
}

void RequestSizeGuard::onReadyRead()
{
    // The HTTP server reads everything that has come at each readyRead, so what is still unread is
    // what came since the last one.
    const qint64 available = socket_->bytesAvailable();
    if (bodyLeft_ >= available) {
        bodyLeft_ -= available;
        return;
    }
    const QByteArray fresh = socket_->peek(available);
    qsizetype at = 0;
    while (at < fresh.size()) {
        if (bodyLeft_ > 0) {
            const qsizetype taken = qsizetype(std::min<qint64>(bodyLeft_, fresh.size() - at));
            bodyLeft_ -= taken;
            at += taken;
            continue;
        }
        at = takeHead(fresh, at);
        if (at < 0) {
            return;
        }
    }
}

qsizetype RequestSizeGuard::takeHead(const QByteArray& bytes, qsizetype at)
{
    const qsizetype before = head_.size();
    head_ += bytes.mid(at, kMaxHeadBytes + 4 - before);
    const qsizetype end = head_.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
    if (end < 0) {
        if (head_.size() > kMaxHeadBytes) {
            refuse(431, "Request Header Fields Too Large");
            return -1;
        }
        return bytes.size();
    }
    const qsizetype consumed = end + 4 - before;
    const auto head = parseRequestHead(head_);
    head_.clear();
    if (head->isWebSocketUpgrade()) {
        // What follows is no longer HTTP: the HTTP server refuses the upgrade or hands it on.
        socket_->disconnect(this);
        deleteLater();
        return -1;
    }
    if (!head->header("transfer-encoding").isEmpty()) {
        refuse(411, "Length Required");
        return -1;
    }
    const QByteArray lengthText = head->header("content-length");
    bool valid = true;
    const qint64 length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&valid);
    if (!valid || length < 0) {
        refuse(400, "Bad Request");
        return -1;
    }
    if (length > bodyLimit_(*head)) {
        refuse(413, "Payload Too Large");
        return -1;
    }
    bodyLeft_ = length;
    return at + consumed;
}

void RequestSizeGuard::refuse(int status, const QByteArray& reason)
{
    // The HTTP server reads nothing more of this connection.
    QObject::disconnect(socket_, &QTcpSocket::readyRead, nullptr, nullptr);
    if (socket_->isTransactionStarted()) {
        socket_->commitTransaction();
    }
    socket_->write(refusalAnswer(status, reason));
    // A client still sending its body reads the answer once it has sent it, and a connection closed
    // on unread bytes is reset, answer and all: what still comes is dropped unread until the client
    // closes, or for kLingerMs at most.
    socket_->skip(socket_->bytesAvailable());
    connect(socket_, &QTcpSocket::readyRead, this, [this] { socket_->skip(socket_->bytesAvailable()); });
    connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
    QTimer::singleShot(kLingerMs, this, [this] { socket_->disconnectFromHost(); });
}

} // namespace velmora::standin
