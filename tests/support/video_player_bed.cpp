/*
 * Hosts the video player page in a router of its own inside a test's window, with the player,
 * image loader and connectivity taken from the bed. A loopback site serves the still pictures and
 * notes each request for one. Calling push builds the router, starts it on an empty page and
 * pushes the player over it, and backAtStart then waits for the return.
 */
#include "video_player_bed.h"
#include "fakes/quiet_connection.h"

#include "core/network/connection_checker.h"
#include "core/route/route_arguments.h"
#include "core/route/router_provider.h"

#include <QBoxLayout>
#include <QVBoxLayout>
#include <QHttpServerRequest>

namespace velmora::test {

VideoPlayerBed::VideoPlayerBed()
    : connectivity(std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(),
                                                                std::chrono::milliseconds(0))),
      images(std::make_shared<ImageLoader>(
          ImageLoader::Dependencies{.research = service, .cacheFolder = imagesDir.filePath(QStringLiteral("images"))}))
{
    signInDemoUser();
    site.listen();
    // The handler holds its own share of the list, so it does not depend on the bed's address.
    site.routes().watch(QStringLiteral("/pictures/"), [asked = stillsAsked_](const QHttpServerRequest& request) {
        for (const auto& [name, value] : request.headers()) {
            // Header names are compared without case, as HTTP defines them. A request carrying the
            // header is noted once, as "with a token: /pictures/abc.jpg", so a test can tell it
            // from a plain "/pictures/abc.jpg".
            if (name.compare("authorization", Qt::CaseInsensitive) == 0) {
                asked->append(QStringLiteral("with a token: ") + request.url().path());
                return;
            }
        }
        asked->append(request.url().path());
    });
}

VideoPlayerBed::~VideoPlayerBed()
{
    // The route builder captures this bed and reads its members, so the router goes first, while
    // they all still exist.
    router_.reset();
}

Video VideoPlayerBed::entry(const QString& id, const QString& title, const QString& description)
{
    return Video{.url = watchUrl(id), .title = title, .description = description, .id = std::nullopt};
}

QString VideoPlayerBed::watchUrl(const QString& id)
{
    return QStringLiteral("https://www.youtube.com/watch?v=") + id;
}

ArgumentMap VideoPlayerBed::arguments(const QString& videoUrl, std::vector<Video> videos, const QString& title,
                                      std::optional<QString> description)
{
    ArgumentMap map{{QStringLiteral("video_url"), videoUrl},
                    {QStringLiteral("videos"), std::move(videos)},
                    {QStringLiteral("title"), title}};
    // Without a description the key is left out of the map altogether, which differs from passing
    // an empty text.
    if (description) {
        map.emplace(QStringLiteral("description"), *description);
    }
    return map;
}

QStringList VideoPlayerBed::stillsAsked() const
{
    return *stillsAsked_;
}

LibraryVideoPlayerPage* VideoPlayerBed::push(QWidget& window, ArgumentMap arguments)
{
    const QUrl base = site.baseUrl();
    router_ = std::make_unique<AppRouter>(AppRouter::Config{
        .routes = {{QStringLiteral("/start"), rootNavigatorKey, [](const PageRequest&) { return RoutePage{new QWidget}; }},
                   {QStringLiteral("/video-player"), rootNavigatorKey,
                    [this, base](const PageRequest& request) {
                        auto* page = new LibraryVideoPlayerPage(
                            VideoPlayerArguments::read(request.state),
                            {.player = player,
                             .images = images,
                             .connectivity = connectivity,
                             .stillPicture = [base](const QString& id) {
                                 // An id of "abc" becomes "/pictures/abc.jpg" on the loopback
                                 // site, under the prefix the constructor watches.
                                 return base.resolved(QUrl(QStringLiteral("/pictures/%1.jpg").arg(id)));
                             }});
                        return RouterProvider::buildPage(page, TransitionType::modal, QStringLiteral("video-player"));
                    }}},
        .redirect = {},
        .tabFrame = {},
        .locator = locator_,
        .initialLocation = QStringLiteral("/start"),
    });
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        // The whole column, whatever stretch a shown window was given below.
        column->setContentsMargins(0, 0, 0, 0);
        // A shown ThemedWindow ends in a spacer of stretch 1, which would share the height with
        // the navigator. With all earlier stretches at 0, the navigator's 1 takes the spare room.
        for (int item = 0; item < column->count(); ++item) {
            column->setStretch(item, 0);
        }
        column->insertWidget(0, router_->rootNavigator(), 1);
    } else if (window.layout()) {
        window.layout()->addWidget(router_->rootNavigator());
    } else {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(router_->rootNavigator());
    }
    // The start page has to be in place before the push, so that the player has a page to return
    // to.
    router_->go(QStringLiteral("/start"));
    [[maybe_unused]] auto pushed = router_->push(QStringLiteral("/video-player"), RouteExtra(std::move(arguments)));
    return settledOn<LibraryVideoPlayerPage>();
}

bool VideoPlayerBed::backAtStart()
{
    // The location alone is not enough, since the closing transition may still be running. Before
    // any push there is no router and the wait ends in false.
    return waitUntil([this] {
        return router_ && router_->state().location == QStringLiteral("/start") &&
               router_->rootNavigator()->runningTransition() == nullptr;
    });
}

} // namespace velmora::test
