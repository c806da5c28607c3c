#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>

namespace velmora::standin {

// The head of the first request of a connection, read without consuming it.
struct RequestHead {
    QByteArray method;
    QUrl target; // path and query
    std::map<QByteArray, QByteArray> headers; // names in lower case

    QByteArray header(const QByteArray& lowerCaseName) const;
    bool isWebSocketUpgrade() const;
};

// A request head is at most this long; a longer one is refused with 431.
inline constexpr qsizetype kMaxHeadBytes = 16 * 1024;

// The head at the start of the bytes; none until its blank line came.
std::optional<RequestHead> parseRequestHead(const QByteArray& bytes);

// The listening socket in front of the HTTP server. It peeks at the head of each new connection:
// websocket upgrades go to the upgrade handler (which may refuse them with a plain HTTP answer
// before any upgrade happens), everything else goes on to the HTTP server untouched, watched by a
// RequestSizeGuard with the body limits of the requests' paths.
class ConnectionGate : public QTcpServer {
    Q_OBJECT
public:
    // The handler owns the socket from then on; the head bytes are still unread in it.
    using UpgradeHandler = std::function<void(QTcpSocket* socket, const RequestHead& head)>;
    // The longest body a request may carry.
    using BodyLimit = std::function<qint64(const RequestHead& head)>;

    ConnectionGate(UpgradeHandler onUpgrade, BodyLimit bodyLimit, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr handle) override;

private:
    void inspect(QTcpSocket* socket);

    UpgradeHandler onUpgrade_;
    BodyLimit bodyLimit_;
};

// A plain HTTP refusal that closes the connection, the reason as its text.
QByteArray refusalAnswer(int status, const QByteArray& reason);

// Writes a plain HTTP refusal and closes the connection.
void refuseConnection(QTcpSocket* socket, int status, const QByteArray& reason);

} // namespace velmora::standin
