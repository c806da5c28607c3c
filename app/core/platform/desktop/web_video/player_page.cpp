#include "core/platform/desktop/web_video/player_page.h"

#include "core/utils/launch_url.h"

#include <QUrlQuery>

namespace velmora {

namespace {

const QString kWrapperPath = QStringLiteral("/video_player/player.html");

bool isWrapper(const QUrl& url)
{
    return url.scheme() == u"qrc" && url.path() == kWrapperPath;
}

bool isEmbeddedPlayer(const QUrl& url)
{
    return url.scheme() == u"https" && url.host() == QLatin1String(PlayerPage::kPlayerHost) &&
           url.port(443) == 443 && url.path().startsWith(QStringLiteral("/embed/"));
}

// A page the engine asks for as a new window (a link of the player with a target): its first address
// goes to the browser, and the page goes without ever being shown.
class LinkToBrowser final : public QWebEnginePage {
public:
    LinkToBrowser(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        helpers::vLaunchUrl(url.toString());
        deleteLater();
        return false;
    }
};

} // namespace

QUrl PlayerPage::wrapperUrl(const QString& videoId)
{
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(kWrapperPath);
    url.setQuery(QUrlQuery{{QStringLiteral("v"), videoId}});
    return url;
}

PlayerPage::PlayerPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

bool PlayerPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (isMainFrame ? isWrapper(url) : isEmbeddedPlayer(url)) {
        return true;
    }
    // The page's own frame, or a link the person followed inside the player, leaves for the browser;
    // what the player's frame loads by itself elsewhere is only refused.
    if (isMainFrame || type == NavigationTypeLinkClicked) {
        helpers::vLaunchUrl(url.toString());
    }
    return false;
}

QWebEnginePage* PlayerPage::createWindow(WebWindowType)
{
    return new LinkToBrowser(profile(), this);
}

} // namespace velmora
