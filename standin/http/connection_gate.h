#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <map>

namespace velmora::standin {

// The head of the first request of a connection, read without consuming it.
struct RequestHead {
    QByteArray method;
    QUrl target; // path and query
    std::map<QByteArray, QByteArray> headers; // names in lower case

    QByteArray header(const QByteArray& lowerCaseName) const;
    bool isWebSocketUpgrade() const;
};

// The listening socket in front of the HTTP server. It peeks at the head of each new connection:
// websocket upgrades go to the upgrade handler (which may refuse them with a plain HTTP answer
// before any upgrade happens), everything else goes on to the HTTP server untouched.
class ConnectionGate : public QTcpServer {
    Q_OBJECT
public:
    // The handler owns the socket from then on; the head bytes are still unread in it.
    using UpgradeHandler = std::function<void(QTcpSocket* socket, const RequestHead& head)>;

    explicit ConnectionGate(UpgradeHandler onUpgrade, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr handle) override;

private:
    void inspect(QTcpSocket* socket);

    UpgradeHandler onUpgrade_;
};

// Writes a plain HTTP refusal and closes the connection.
void refuseConnection(QTcpSocket* socket, int status, const QByteArray& reason);

} // namespace velmora::standin
