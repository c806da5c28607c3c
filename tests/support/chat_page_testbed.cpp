/*
 * Shows the messages tab inside a router built for the test and finds its channels and typing
 * timers. Opening connects the bus, starts the router at the tab's route and waits for the build
 * callback to leave the page in `page`; the settled variant then waits for the first answer and
 * ends running transitions. The services, the signed-in person and the bus holder come from the
 * base class, whose destructor closes that bus after the router here is gone.
 */
#include "chat_page_testbed.h"

#include "core/common/widgets/paged_list_view.h"
#include "core/common/widgets/v_infinite_scrolling.h"
#include "core/route/navigator.h"
#include "core/route/placeholder_route.h"
#include "core/route/router_provider.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "discuss/discussions.h"
#include "records/record_store.h"

#include <QCoreApplication>
#include <QLayout>

namespace velmora::test {

QTimeZone ChatPageTestbed::eastOfUtc()
{
    // The offset is in seconds, 9 * 3600 = 32400, so 16:00 UTC is already 01:00 of the next day in
    // this zone, and a day wrongly taken from UTC shows up.
    return QTimeZone(9 * 3600);
}

ChatPageTestbed::ChatPageTestbed()
    : images(std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = service, .cacheFolder = chatBoxes.path()}))
{
    now = [] { return QDateTime::currentDateTimeUtc().toTimeZone(eastOfUtc()); };
    // The gallery's window has a presenter of its own.
    if (!sl().isRegistered<ToastPresenter>()) {
        sl().registerSingleton<ToastPresenter>(toasts);
        // Remembered so that the destructor empties the process-wide locator only when this
        // testbed filled it; a presenter registered earlier stays in place.
        ownsLocator_ = true;
    }
}

ChatPageTestbed::~ChatPageTestbed()
{
    // The page's calls end while the page that waits for them is still there.
    settleCalls(*service);
    router.reset();
    if (ownsLocator_) {
        sl().reset();
    }
}

ChatPage* ChatPageTestbed::open(QWidget& window)
{
    // The home route connects the bus before the tab is ever shown.
    await(socket->connect());
    std::vector<RouteDefinition> routes{
        {.path = QStringLiteral("/chat"),
         .navigator = shellNavigatorKey,
         .build =
             [this](const PageRequest&) {
                 auto* made = new ChatPage({.chat = chat,
                                            .socket = socket,
                                            .users = users,
                                            .connectivity = connectivity,
                                            .images = images,
                                            .server = service,
                                            .now = now,
                                            .typingTimers = [] { return std::make_unique<ManualTimer>(); }});
                 page = made;
                 return RouterProvider::buildPage(made, TransitionType::none, QStringLiteral("chat"));
             }},
        placeholderRoute({.path = QStringLiteral("/chat-room"),
                          .page = QStringLiteral("ChatRoomPage"),
                          .transition = TransitionType::none,
                          .viewStateKey = QStringLiteral("chat-room")}),
    };
    router = std::make_shared<AppRouter>(AppRouter::Config{
        .routes = std::move(routes),
        .redirect = [](const RouterState&) { return std::optional<QString>(); },
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/chat"),
    });
    if (window.layout()) {
        window.layout()->addWidget(router->rootNavigator());
    } else {
        router->rootNavigator()->setParent(&window);
    }
    // The build callback above fills `page`; if it has not run when the wait gives up, the caller
    // gets null.
    waitUntil([this] { return page != nullptr; });
    return page;
}

ChatPage* ChatPageTestbed::openSettled(QWidget& window)
{
    ChatPage* opened = open(window);
    if (!opened) {
        return nullptr;
    }
    // A failed first wait skips the second. The outcome is kept until the end, where null tells
    // the caller that the answer or the fade-in did not finish in time.
    const bool settled =
        waitUntil([opened] { return opened->channels().controller().status() != PagingStatus::loadingFirstPage; })
        // and the rows' fade-in over
        && waitUntil([opened] { return !opened->list()->listView()->graphicsEffect(); });
    for (Navigator* navigator : window.findChildren<Navigator*>()) {
        navigator->finishTransition();
    }
    // Delivers the queued layout requests of all widgets, so geometry is up to date before the
    // test reads it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return settled ? opened : nullptr;
}

ManualTimer* ChatPageTestbed::typingTimerOf(qint64 channelId) const
{
    // The cast holds because open() gives the page a timer factory that makes nothing but
    // ManualTimer.
    return page ? static_cast<ManualTimer*>(page->channels().typingTimerOf(channelId)) : nullptr;
}

qint64 ChatPageTestbed::channelNamed(const std::string& name)
{
    for (const auto& channel : standin.server().discussions().channelsOf(partnerId)) {
        if (channel["name"] == name) {
            return channel["id"];
        }
    }
    return 0;
}

} // namespace velmora::test
