/*
 * Parses the address strictly and throws unless its scheme and host pass.
 */
#include "core/services/research/utils/secure_address.h"

#include "core/error/exceptions.h"

#include <QHostAddress>
#include <QUrl>

namespace velmora {

void requireSecureAddress(const QString& baseUrl)
{
    const QUrl url(baseUrl, QUrl::StrictMode);
    const QString host = url.host();
    const bool loopback = host == QStringLiteral("localhost") || QHostAddress(host).isLoopback();
    const bool secure = url.scheme() == QStringLiteral("https") || (url.scheme() == QStringLiteral("http") && loopback);
    if (!url.isValid() || host.isEmpty() || !secure) {
        throw FailureException(FailureKind::Unexpected, QStringLiteral("RESEARCH_ERP must be an https address: plain http is allowed only for a "
                                         "server on this computer (a loopback address)."));
    }
}

} // namespace velmora
