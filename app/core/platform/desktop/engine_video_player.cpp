/*
 * Stands in for a video player that lives in a separately loaded module. The first start() loads
 * the module, creates the real player through its factory symbol and links that player's signals
 * to this object's own. Later calls are forwarded to it; until it exists, the other controls do
 * nothing.
 */
#include "core/platform/desktop/engine_video_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QWidget>

#include <dlfcn.h>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcVideoPlayer, "velmora.video")

// The folder the application library was loaded from: the module is built and installed beside it.
QString applicationLibraryFolder()
{
    Dl_info info{};
    // Asks the dynamic loader which file holds this very function. If it cannot tell, the
    // executable's folder is used.
    if (dladdr(reinterpret_cast<void*>(&applicationLibraryFolder), &info) != 0 && info.dli_fname) {
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    }
    return QCoreApplication::applicationDirPath();
}

} // namespace

EngineVideoPlayer::EngineVideoPlayer() = default;

EngineVideoPlayer::~EngineVideoPlayer() = default;

bool EngineVideoPlayer::loadEngine()
{
    // Loading is tried once per object. A failure is remembered too, so a later start() fails at
    // once without searching for the module again.
    if (tried_) {
        return engine_ != nullptr;
    }
    tried_ = true;
    // Never unloaded: the engine keeps threads of its own until the process ends.
    QLibrary module(QDir(applicationLibraryFolder()).filePath(QStringLiteral("velmora_web_video")));
    // Must be set before resolve(), which loads the module.
    module.setLoadHints(QLibrary::PreventUnloadHint);
    using Factory = VideoPlayer* (*)();
    const auto make = reinterpret_cast<Factory>(module.resolve(kFactory));
    if (!make) {
        qCWarning(lcVideoPlayer).noquote() << QStringLiteral("[VideoPlayer] ⚠️ The web engine's player is not available: %1")
                                                  .arg(module.errorString());
        return false;
    }
    // The factory's player is owned here from now on, and it may be null even though the symbol
    // was found.
    engine_.reset(make());
    if (!engine_) {
        return false;
    }
    // Connected before start() is forwarded, so signals raised during the engine's start also
    // reach this object's listeners.
    connect(engine_.get(), &VideoPlayer::ended, this, &VideoPlayer::ended);
    connect(engine_.get(), &VideoPlayer::fullScreenEntered, this, &VideoPlayer::fullScreenEntered);
    connect(engine_.get(), &VideoPlayer::fullScreenLeft, this, &VideoPlayer::fullScreenLeft);
    connect(engine_.get(), &VideoPlayer::unavailable, this, &VideoPlayer::unavailable);
    return true;
}

QWidget* EngineVideoPlayer::start(const QString& videoId, QWidget* parent)
{
    // Callers get both the signal and a null widget. The signal is emitted before start() returns,
    // so a listener must be connected beforehand.
    if (!loadEngine()) {
        emit unavailable();
        return nullptr;
    }
    return engine_->start(videoId, parent);
}

void EngineVideoPlayer::load(const QString& videoId)
{
    if (engine_) {
        engine_->load(videoId);
    }
}

void EngineVideoPlayer::seekTo(int seconds)
{
    if (engine_) {
        engine_->seekTo(seconds);
    }
}

void EngineVideoPlayer::play()
{
    if (engine_) {
        engine_->play();
    }
}

void EngineVideoPlayer::leaveFullScreen()
{
    if (engine_) {
        engine_->leaveFullScreen();
    }
}

void EngineVideoPlayer::release()
{
    if (engine_) {
        engine_->release();
    }
}

} // namespace velmora
