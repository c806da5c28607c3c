#include "core/platform/desktop/web_video/web_video_player.h"

#include "core/platform/desktop/web_video/player_page.h"
#include "core/platform/desktop/web_video/player_relay.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QWebChannel>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcWebVideo, "velmora.video")

constexpr quint32 kRelayWorld = QWebEngineScript::ApplicationWorld;

QString resourceText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An id is written into a script and an address: only the id's own characters may pass.
bool isVideoId(const QString& text)
{
    static const QRegularExpression id(QStringLiteral(R"(^[A-Za-z0-9_-]{11}$)"));
    return id.match(text).hasMatch();
}

// The engine's sandbox needs a user namespace that a process run as root is refused, so it would not
// start at all there (the CI machine's tests); a person's run keeps it.
void allowRootRun()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

} // namespace

WebVideoPlayer::WebVideoPlayer()
{
    allowRootRun();
    // No storage name: the profile is off the record, nothing of the player stays on disk.
    profile_ = new QWebEngineProfile(this);
    profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings* settings = profile_->settings();
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    // The wrapper is a local page that shows the remote player's frame; the page's navigation filter
    // decides which remote address that may be.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);
}

WebVideoPlayer::~WebVideoPlayer()
{
    // The pages go before their profile.
    release();
}

QWidget* WebVideoPlayer::start(const QString& videoId, QWidget* parent)
{
    release();
    if (!isVideoId(videoId)) {
        emit unavailable();
        return nullptr;
    }
    view_ = new QWebEngineView(parent);
    view_->setObjectName(QStringLiteral("videoPlayerView"));
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    page_ = new PlayerPage(profile_, view_);

    auto* channel = new QWebChannel(page_);
    auto* relay = new PlayerRelay(channel);
    channel->registerObject(QStringLiteral("player"), relay);
    page_->setWebChannel(channel, kRelayWorld);
    connect(relay, &PlayerRelay::ended, this, &VideoPlayer::ended);

    QWebEngineScript script;
    script.setName(QStringLiteral("velmora-player"));
    script.setWorldId(kRelayWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                         resourceText(QStringLiteral(":/video_player/player.js")));
    page_->scripts().insert(script);

    connect(page_, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        request.accept();
        if (request.toggleOn()) {
            emit fullScreenEntered();
        } else {
            emit fullScreenLeft();
        }
    });
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                if (status != QWebEnginePage::NormalTerminationStatus) {
                    qCWarning(lcWebVideo).noquote()
                        << QStringLiteral("[VideoPlayer] ⚠️ The player's page stopped (%1, code %2)").arg(int(status)).arg(code);
                    emit unavailable();
                }
            });
    view_->setPage(page_);
    page_->load(PlayerPage::wrapperUrl(videoId));
    return view_;
}

void WebVideoPlayer::command(const QString& function, const QString& arguments)
{
    if (page_) {
        page_->runJavaScript(QStringLiteral("velmoraPlayer.command('%1', %2);").arg(function, arguments), kRelayWorld);
    }
}

void WebVideoPlayer::load(const QString& videoId)
{
    if (isVideoId(videoId)) {
        command(QStringLiteral("loadVideoById"), QStringLiteral("['%1', 0]").arg(videoId));
    }
}

void WebVideoPlayer::seekTo(int seconds)
{
    command(QStringLiteral("seekTo"), QStringLiteral("[%1, true]").arg(seconds));
}

void WebVideoPlayer::play()
{
    command(QStringLiteral("playVideo"), QStringLiteral("[]"));
}

void WebVideoPlayer::leaveFullScreen()
{
    if (page_) {
        page_->triggerAction(QWebEnginePage::ExitFullScreen);
    }
}

void WebVideoPlayer::release()
{
    if (view_) {
        // The view owns its page; the page its channel and relay.
        delete view_.data();
    }
}

} // namespace velmora

extern "C" Q_DECL_EXPORT velmora::VideoPlayer* velmoraMakeWebVideoPlayer()
{
    return new velmora::WebVideoPlayer();
}
