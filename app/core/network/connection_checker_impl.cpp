#include "core/network/connection_checker_impl.h"

#include "core/error/exceptions.h"
#include "core/services/research/research_service.h"

#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

namespace velmora {

Q_LOGGING_CATEGORY(lcConnectionChecker, "velmora.connectivity.checker")

namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Holds the service for the whole test: its network access manager owns the reply.
QCoro::Task<bool> accessTest(std::shared_ptr<ResearchService> server, std::chrono::milliseconds timeout)
{
    try {
        QNetworkRequest request(QUrl(server->baseUrl()));
        request.setTransferTimeout(int(timeout.count()));
        // Any answer proves the way to the server; following a redirect to a login page proves nothing more.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        std::unique_ptr<QNetworkReply, DeleteLater> reply(server->network().get(request));
        co_await reply.get();
        if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            throw FailureException(FailureKind::Network, reply->errorString());
        }
        co_return true;
    } catch (...) {
        qCDebug(lcConnectionChecker).noquote()
            << "❌ [ConnectionChecker] Error verifying connection: " + errorText(std::current_exception());
    }
    co_return false;
}

// Confirms one platform status and delivers it, unless the listener has gone by then or a newer
// status came meanwhile (a slow "connected" must not land after a newer "disconnected"). `check` is
// this status's number in the stream; `latest` the number of the newest one.
QCoro::Task<> confirmAndDeliver(QPointer<ConnectionStatusStream> stream, ReachabilityStatus status,
                                std::shared_ptr<ResearchService> server, std::chrono::milliseconds timeout,
                                std::shared_ptr<const quint64> latest, quint64 check)
{
    if (status == ReachabilityStatus::Connected) {
        const bool reachable = co_await accessTest(std::move(server), timeout);
        status = reachable ? ReachabilityStatus::Connected : ReachabilityStatus::Disconnected;
    }
    if (stream && *latest == check) {
        emit stream->statusDelivered(status);
    }
}

} // namespace

ConnectionCheckerImpl::ConnectionCheckerImpl(std::shared_ptr<NetworkReachability> reachability,
                                             std::shared_ptr<ResearchService> server,
                                             std::chrono::milliseconds accessTestTimeout)
    : reachability_(std::move(reachability)), server_(std::move(server)), accessTestTimeout_(accessTestTimeout)
{
}

std::unique_ptr<ConnectionStatusStream> ConnectionCheckerImpl::status()
{
    auto stream = std::make_unique<ConnectionStatusStream>();
    auto confirm = [stream = QPointer(stream.get()), server = server_, timeout = accessTestTimeout_,
                    latest = std::make_shared<quint64>(0)](ReachabilityStatus status) {
        confirmAndDeliver(stream, status, server, timeout, latest, ++*latest);
    };
    QObject::connect(reachability_.get(), &NetworkReachability::statusChanged, stream.get(), confirm);
    // The current status goes first, once the listener has had the chance to connect to the stream.
    QTimer::singleShot(0, stream.get(), [confirm, reachability = reachability_] { confirm(reachability->status()); });
    return stream;
}

QCoro::Task<bool> ConnectionCheckerImpl::verifyConnection()
{
    return accessTest(server_, accessTestTimeout_);
}

} // namespace velmora
