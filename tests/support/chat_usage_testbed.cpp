#include "chat_usage_testbed.h"

#include "core/route/navigator.h"
#include "core/route/placeholder_route.h"
#include "core/route/router_provider.h"

#include "async.h"
#include "discuss/plan_change.h"
#include "records/record_store.h"
#include "records/translated_text.h"

#include <QCoreApplication>
#include <QLayout>
#include <QTimeZone>

namespace velmora::test {

namespace {

// Only the model decides, so a call counts whatever method it names. A call without a model
// compares null with the text and does not count.
bool isUsageRead(const Json& params)
{
    return params.value("model", Json()) == "research.subscription";
}

} // namespace

ChatUsageTestbed::ChatUsageTestbed()
{
    // The base class has already signed in and built the holders, so calls made during that are
    // not counted. The callback holds its own copy of the counter's pointer and does not capture
    // the testbed.
    standin.server().routes().observe("dataset/call_kw", [reads = usageReads_](const Json& params) {
        *reads += isUsageRead(params) ? 1 : 0;
    });
    // The gallery's window has a presenter of its own.
    if (!sl().isRegistered<ToastPresenter>()) {
        sl().registerSingleton<ToastPresenter>(toasts);
        ownsLocator_ = true;
    }
}

ChatUsageTestbed::~ChatUsageTestbed()
{
    // The page's calls end while the page that waits for them is still there.
    settleCalls(*service);
    // The router and its page go while the bus holder and bloc they use are alive; the base
    // destructors close the bus only afterwards.
    router.reset();
    if (ownsLocator_) {
        sl().reset();
    }
}

ChatUsagePage* ChatUsageTestbed::open(QWidget& window)
{
    await(socket->connect());
    std::vector<RouteDefinition> routes{
        {.path = QStringLiteral("/chat-usage"),
         .navigator = shellNavigatorKey,
         .build =
             [this](const PageRequest&) {
                 auto* made = new ChatUsagePage({.chat = chat,
                                                 .socket = socket,
                                                 .users = users,
                                                 .connectivity = connectivity,
                                                 .now = [] { return QDateTime::currentDateTimeUtc(); }});
                 page = made;
                 return RouterProvider::buildPage(made, TransitionType::none, QStringLiteral("chat-usage"));
             }},
        placeholderRoute({.path = QStringLiteral("/service-subscribe"),
                          .page = QStringLiteral("ServiceSubscribePage"),
                          .transition = TransitionType::none,
                          .viewStateKey = QStringLiteral("service-subscribe")}),
    };
    router = std::make_shared<AppRouter>(AppRouter::Config{
        .routes = std::move(routes),
        .redirect = [](const RouterState&) { return std::optional<QString>(); },
        .tabFrame = {},
        .locator = locator,
        .initialLocation = QStringLiteral("/chat-usage"),
    });
    // Either way the navigator becomes a child of the window; only a layout also sizes it to fit.
    if (window.layout()) {
        window.layout()->addWidget(router->rootNavigator());
    } else {
        router->rootNavigator()->setParent(&window);
    }
    waitUntil([this] { return page != nullptr; });
    return page;
}

ChatUsagePage* ChatUsageTestbed::openSettled(QWidget& window)
{
    ChatUsagePage* opened = open(window);
    // The order matters: with no page the wait is skipped, which keeps its lambda from calling
    // through a null pointer. Null is also the answer when loading does not end in time.
    if (!opened || !waitUntil([opened] { return !opened->loading(); })) {
        return nullptr;
    }
    for (Navigator* navigator : window.findChildren<Navigator*>()) {
        navigator->finishTransition();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return opened;
}

void ChatUsageTestbed::setPlan(const std::optional<std::string>& slug)
{
    standin::RecordStore& records = standin.server().records();
    if (!slug) {
        for (const Json& subscription : records.all("research.subscription")) {
            if (subscription["partner_id"] == partnerId) {
                records.write("research.subscription", {subscription["id"].get<standin::RecordId>()}, {{"state", "expired"}});
            }
        }
        return;
    }
    // The premium package is added to the records before the plan change below names its slug.
    if (*slug == "premium") {
        records.create("research.package", {{"name", standin::translatedText("Premium", "Premium")},
                                            {"slug", "premium"},
                                            {"rank", 4},
                                            {"research_points", 10000.0}});
    }
    standin::changePlan(records, standin.server().bus(), partnerId, *slug);
}

void ChatUsageTestbed::setBalance(double points)
{
    standin::RecordStore& records = standin.server().records();
    // The same points are written to each active subscription rather than shared out, and expired
    // ones keep theirs. With one active subscription, setBalance(50) makes serverBalance() return
    // 50.
    for (const Json& subscription : records.all("research.subscription")) {
        if (subscription["partner_id"] == partnerId && subscription["state"] == "active") {
            records.write("research.subscription", {subscription["id"].get<standin::RecordId>()}, {{"remaining_points", points}});
        }
    }
}

// Adds up the points of the person's active subscriptions, so 30 and 12.5 give 42.5. One without
// the field adds 0, and so does having no active subscription at all.
double ChatUsageTestbed::serverBalance()
{
    double balance = 0;
    for (const Json& subscription : standin.server().records().all("research.subscription")) {
        if (subscription["partner_id"] == partnerId && subscription["state"] == "active") {
            balance += subscription.value("remaining_points", 0.0);
        }
    }
    return balance;
}

} // namespace velmora::test
