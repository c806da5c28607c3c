#include "core/services/research/bus/socket_client.h"

#include "core/services/research/utils/auth_headers.h"
#include "core/services/research/utils/secure_address.h"
#include "core/services/secure_storage/secure_storage_service.h"

#include <QNetworkRequest>

namespace velmora {

namespace {

QUrl busAddressOf(const QString& baseUrl)
{
    QUrl address(baseUrl);
    address.setScheme(address.scheme() == QStringLiteral("https") ? QStringLiteral("wss") : QStringLiteral("ws"));
    address.setPath(address.path() + QStringLiteral("/api/websocket"));
    address.setQuery(QStringLiteral("version=") + QLatin1String(SocketClient::kBusVersion));
    return address;
}

} // namespace

SocketClient::SocketClient(QString baseUrl, std::shared_ptr<SecureStorageService> storage,
                           std::chrono::milliseconds readyTimeout)
    : baseUrl_(std::move(baseUrl)), storage_(std::move(storage)), readyTimeout_(readyTimeout)
{
    requireSecureAddress(baseUrl_);
    busAddress_ = busAddressOf(baseUrl_);
}

QCoro::Task<std::shared_ptr<BusConnection>> SocketClient::initialiseConnection()
{
    // Held here: the storage must outlive the read even when this client does not.
    const std::shared_ptr<SecureStorageService> storage = storage_;
    const QUrl address = busAddress_;
    const QByteArray origin = baseUrl_.toUtf8();
    const std::chrono::milliseconds readyTimeout = readyTimeout_;

    const RequestHeaders headers = co_await authHeaders(*storage);
    QNetworkRequest request(address);
    for (const auto& [name, value] : headers.all()) {
        request.setRawHeader(name, value);
    }
    request.setRawHeader("Origin", origin);
    // Deleted from the event loop: the last owner may let go of it inside one of its own signals.
    std::shared_ptr<BusConnection> connection(new BusConnection(request, readyTimeout),
                                              [](BusConnection* c) { c->deleteLater(); });
    co_return connection;
}

} // namespace velmora
