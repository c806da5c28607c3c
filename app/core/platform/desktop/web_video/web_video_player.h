#pragma once

#include "core/platform/video_player.h"

#include <QPointer>

class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;

namespace velmora {

class PlayerPage;
class PlayerRelay;

// The video player over the web engine: a view of the wrapper page (compiled in) that embeds the
// host's privacy-enhanced player for one checked id. The profile keeps nothing on disk; the page has
// no plug-ins, no local files and no windows of its own; its script talks to the player's frame by
// messages checked for the player's origin and tells the application only the player's events, through
// a channel that lives in a script world of its own, which neither the wrapper's nor the player's
// scripts can reach.
class WebVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    WebVideoPlayer();
    ~WebVideoPlayer() override;

    QWidget* start(const QString& videoId, QWidget* parent) override;
    void load(const QString& videoId) override;
    void seekTo(int seconds) override;
    void play() override;
    void leaveFullScreen() override;
    void release() override;

private:
    void command(const QString& function, const QString& arguments);

    QWebEngineProfile* profile_;
    QPointer<QWebEngineView> view_;
    QPointer<PlayerPage> page_;
};

} // namespace velmora
