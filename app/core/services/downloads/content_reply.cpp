#include "core/services/downloads/content_reply.h"

#include <QNetworkReply>

namespace velmora {

bool hasContentStatus(const QNetworkReply& reply)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
}

Failure contentFailure(const QNetworkReply& reply)
{
    const QString detail = reply.errorString();
    if (reply.error() == QNetworkReply::OperationCanceledError || reply.error() == QNetworkReply::TimeoutError) {
        return {FailureKind::Timeout, detail};
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No answer, or an answer cut short.
    if (!status.isValid() || hasContentStatus(reply)) {
        return {FailureKind::Network, detail};
    }
    switch (status.toInt()) {
    case 401:
        return {FailureKind::SessionExpired, detail};
    case 403:
    case 404:
    case 410:
        // The server answers a file the person may not read as missing.
        return {FailureKind::AccessDenied, detail};
    default:
        return {FailureKind::ServerRefusal, QString()};
    }
}

} // namespace velmora
