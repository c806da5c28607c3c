#include "core/utils/launch_url.h"

#include "core/error/exceptions.h"
#include "core/platform/url_launcher.h"
#include "dependency_injection/service_locator.h"

#include <QLoggingCategory>
#include <QUrl>

namespace velmora::helpers {
namespace {

Q_LOGGING_CATEGORY(lcLaunchUrl, "velmora.links")

bool isOpenable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https") {
        return !url.host().isEmpty();
    }
    return scheme == u"mailto";
}

// Payment redirects and invitation links carry tokens in their query: the log keeps the place only.
QString loggable(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

void vLaunchUrl(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) {
        // QUrl's own error text repeats the whole address, query included.
        qCDebug(lcLaunchUrl).noquote() << QStringLiteral("Error launching URL: the address is not valid");
        return;
    }
    if (!isOpenable(url)) {
        qCWarning(lcLaunchUrl).noquote()
            << QStringLiteral("Refused to launch an address with the scheme \"%1\"").arg(url.scheme());
        return;
    }
    try {
        if (!sl().get<UrlLauncher>()->openUrl(url)) {
            qCDebug(lcLaunchUrl).noquote() << QStringLiteral("Could not launch ") + loggable(url);
        }
    } catch (...) {
        qCDebug(lcLaunchUrl).noquote() << QStringLiteral("Error launching URL: ") + errorText(std::current_exception());
    }
}

} // namespace velmora::helpers
