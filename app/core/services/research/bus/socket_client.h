#pragma once

#include "core/services/research/bus/bus_connection.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

namespace velmora {

class SecureStorageService;

// Opens websockets to the server's bus: the base address with "http" turned into "ws" (so https
// gives wss), "/api/websocket?version=18.0-2", and the request headers of every server call plus
// "Origin" set to the base address.
class SocketClient {
public:
    static constexpr auto kBusVersion = "18.0-2";
    // A bus that has not answered the handshake by then counts as unreachable.
    static constexpr std::chrono::seconds kReadyTimeout{30};

    // Throws FailureException unless the base address is https, or plain http to a loopback address.
    SocketClient(QString baseUrl, std::shared_ptr<SecureStorageService> storage,
                 std::chrono::milliseconds readyTimeout = kReadyTimeout);

    const QUrl& busAddress() const { return busAddress_; }

    // Reads the request headers and starts opening a connection; it is returned at once, its
    // readiness is BusConnection::ready().
    QCoro::Task<std::shared_ptr<BusConnection>> initialiseConnection();

private:
    QString baseUrl_;
    QUrl busAddress_;
    std::shared_ptr<SecureStorageService> storage_;
    std::chrono::milliseconds readyTimeout_;
};

} // namespace velmora
