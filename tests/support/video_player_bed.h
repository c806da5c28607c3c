#pragma once

// The video player page as its route makes it, over the stand-in: a router of its own that pushes
// "/video-player" over a start page, the scripted player, the picture loader and a second loopback
// site serving the still pictures (so no test reaches the video host). A screen test registers the
// bed's toast presenter and launcher, which note the toasts and the launched addresses.

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/route/app_router.h"
#include "core/route/route_extra.h"
#include "core/services/images/image_loader.h"
#include "dependency_injection/service_locator.h"
#include "features/library/presentation/video/library_video_player_page.h"

#include "async.h"
#include "fakes/recording_toast_presenter.h"
#include "fakes/recording_url_launcher.h"
#include "fakes/scripted_video_player.h"
#include "research_testbed.h"
#include "sites/source_site.h"

#include <QTemporaryDir>

#include <memory>

namespace velmora::test {

class VideoPlayerBed : public ResearchTestbed {
public:
    VideoPlayerBed();
    ~VideoPlayerBed();

    // A playlist entry of the test's own: its title, description and a watch address of `id` (any
    // text: one that is no id makes an entry without a video).
    static Video entry(const QString& id, const QString& title, const QString& description = {});
    // The watch address of an id.
    static QString watchUrl(const QString& id);

    // Shows the router in the window's column and pushes "/video-player" with the argument map; the page
    // once its transition is over, null when it is not on top.
    LibraryVideoPlayerPage* push(QWidget& window, ArgumentMap arguments);
    // The usual map: the start address, the playlist, the title and a description.
    static ArgumentMap arguments(const QString& videoUrl, std::vector<Video> videos, const QString& title = QStringLiteral("Course video"),
                                 std::optional<QString> description = std::nullopt);

    template <class T>
    T* shown()
    {
        return router_ ? qobject_cast<T*>(router_->rootNavigator()->topPage()) : nullptr;
    }
    // Waits until the page on top is a T and no transition runs; null when it never is.
    template <class T>
    T* settledOn()
    {
        waitUntil([this] { return shown<T>() != nullptr && router_->rootNavigator()->runningTransition() == nullptr; });
        return router_->rootNavigator()->runningTransition() == nullptr ? shown<T>() : nullptr;
    }
    // Waits until the router shows the start page again.
    [[nodiscard]] bool backAtStart();
    AppRouter* router() const { return router_.get(); }

    // The still pictures the site was asked for, by path.
    QStringList stillsAsked() const;

    QTemporaryDir imagesDir;
    standin::SourceSite site;
    std::shared_ptr<ScriptedVideoPlayer> player = std::make_shared<ScriptedVideoPlayer>();
    std::shared_ptr<RecordingToastPresenter> toasts = std::make_shared<RecordingToastPresenter>();
    std::shared_ptr<RecordingUrlLauncher> launcher = std::make_shared<RecordingUrlLauncher>();
    std::shared_ptr<AppInternetConnectionCubit> connectivity;
    std::shared_ptr<ImageLoader> images;

private:
    ServiceLocator locator_;
    std::unique_ptr<AppRouter> router_;
    std::shared_ptr<QStringList> stillsAsked_ = std::make_shared<QStringList>();
};

} // namespace velmora::test
