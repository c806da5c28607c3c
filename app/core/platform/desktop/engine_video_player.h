#pragma once

#include "core/platform/video_player.h"

#include <memory>

namespace velmora {

// The desktop's video player: the web engine's player, in a module of its own beside the application
// library, loaded at the first start(). The engine is large, so a run that plays no video never maps
// it. Where the module or its engine cannot be loaded, every start() reports unavailable.
class EngineVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    EngineVideoPlayer();
    ~EngineVideoPlayer() override;

    QWidget* start(const QString& videoId, QWidget* parent) override;
    void load(const QString& videoId) override;
    void seekTo(int seconds) override;
    void play() override;
    void leaveFullScreen() override;
    void release() override;

    // The symbol the module makes its player with.
    static constexpr const char* kFactory = "velmoraMakeWebVideoPlayer";

private:
    bool loadEngine();

    bool tried_ = false;
    std::unique_ptr<VideoPlayer> engine_;
};

} // namespace velmora
