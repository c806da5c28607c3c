#pragma once

#include "core/common/entity/video.h"
#include "core/route/route_arguments.h"
#include "features/library/presentation/video/youtube_video_id.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QShortcut;
class QStackedLayout;

namespace velmora {

class AppInternetConnectionCubit;
class ImageLoader;
class VLayout;
class VideoDetails;
class VideoFallback;
class VideoPlayer;
class VideoPlaylistPanel;
class VideoPositionPill;

// "/video-player": a course video played in the application, its title and description under it and,
// for a playlist of several, the playlist pinned at the bottom with the current one marked; at the end
// of each video a dialog offers to replay it or to play the next. Only addresses that name a video of
// the host are ever played. Where the player cannot play here, the video's still picture stands in its
// place with "Open in browser".
class LibraryVideoPlayerPage final : public QWidget {
    Q_OBJECT
public:
    struct Dependencies {
        // None: the still picture and "Open in browser" only.
        std::shared_ptr<VideoPlayer> player;
        std::shared_ptr<ImageLoader> images;
        std::shared_ptr<AppInternetConnectionCubit> connectivity;
        // The still picture's address of a video id.
        std::function<QUrl(const QString&)> stillPicture = youtubeStillPicture;
    };

    // The bottom room the details keep clear of the playlist.
    static constexpr int kPlaylistRoom = 180;

    LibraryVideoPlayerPage(VideoPlayerArguments arguments, Dependencies dependencies, QWidget* parent = nullptr);
    ~LibraryVideoPlayerPage() override;

    int currentIndex() const { return currentIndex_; }
    const Video& currentVideo() const { return currentVideo_; }
    bool isFullScreen() const { return fullScreen_; }

    VLayout* layout() const { return layout_; }
    // The app bar's position; null without several videos.
    VideoPositionPill* appBarPosition() const { return appBarPosition_; }
    VideoDetails* details() const { return details_; }
    // Null without several videos.
    VideoPlaylistPanel* playlist() const { return playlist_; }
    // The player's view; null where it cannot play.
    QWidget* playerView() const { return view_; }
    // Shown where the player cannot play; null while it can.
    VideoFallback* fallback() const;
    // The room under the details.
    int detailsBottomPadding() const;

    // Plays the playlist's entry at `position` (a card, Next Video): nothing for the one playing, a
    // toast for one that names no video.
    void playEntry(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool several() const { return arguments_.videos.size() > 1; }
    QString shownTitle() const;
    QString shownDescription() const;
    QString positionText() const;
    void prepare();
    void fail(const QString& message);
    void startPlayer(const QString& videoId);
    void showFallback();
    void refresh();
    void placeBody();
    void onEnded();
    void enterFullScreen();
    void leaveFullScreen();

    VideoPlayerArguments arguments_;
    Dependencies dependencies_;
    QString currentVideoUrl_;
    int currentIndex_ = 0;
    Video currentVideo_;
    bool fullScreen_ = false;
    Qt::WindowStates windowStateBefore_;

    QStackedLayout* stack_;
    VLayout* layout_;
    QWidget* body_;
    QWidget* slot_;
    QPointer<QWidget> view_;
    QPointer<VideoFallback> fallback_;
    QScrollArea* scroll_;
    VideoDetails* details_;
    VideoPlaylistPanel* playlist_ = nullptr;
    VideoPositionPill* appBarPosition_ = nullptr;
    QWidget* fullScreenHolder_;
    QShortcut* leaveFullScreenKey_;
};

} // namespace velmora
