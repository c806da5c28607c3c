#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace velmora {

// The wrapper page's web page: it shows the wrapper and, inside it, the host's embedded player, and
// nothing else. Any other address is refused; one the person asked for (a link, a new window) goes to
// the browser through the guarded launcher instead.
class PlayerPage final : public QWebEnginePage {
    Q_OBJECT
public:
    // The wrapper page's address, for a checked id.
    static QUrl wrapperUrl(const QString& videoId);
    // The embedded player's origin, the only one its frame may show.
    static constexpr const char* kPlayerHost = "www.youtube-nocookie.com";

    PlayerPage(QWebEngineProfile* profile, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
};

} // namespace velmora
