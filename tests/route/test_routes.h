#pragma once

// The router's own small route table, shaped like the application's so the guard's rules apply to it:
// the public pages the guard names and a sign-out that is not public; tab pages, two kept alive; shell
// pages of each transition, one reading strict arguments, one choosing its transition by its
// argument, one keeping its view state under a key of its own each time it is opened. Every page is a
// placeholder naming its path. A feature building its real page changes nothing here.

#include "core/route/placeholder_page.h"
#include "core/route/placeholder_route.h"
#include "core/route/route_arguments.h"
#include "core/route/router_provider.h"

#include <vector>

namespace velmora::test {

// A placeholder naming its path, without connectivity notices.
inline PlaceholderPage* testPage(const QString& path)
{
    return new PlaceholderPage(path, QStringLiteral("TestPage"), {}, nullptr);
}

inline RouteDefinition publicTestRoute(const QString& path)
{
    return {.path = path,
            .navigator = rootNavigatorKey,
            .build = [path](const PageRequest&) { return RoutePage{testPage(path)}; },
            .isPublic = true};
}

inline RouteDefinition tabTestRoute(const QString& path, int tab, bool keepAlive = false)
{
    return placeholderRoute({.path = path,
                             .navigator = tabNavigatorKey,
                             .page = QStringLiteral("TabPage"),
                             .transition = TransitionType::none,
                             .viewStateKey = path.mid(1),
                             .tab = tab,
                             .keepAlive = keepAlive});
}

inline RouteDefinition shellTestRoute(const QString& path, TransitionType kind, const QString& viewStateKey,
                                      std::optional<int> tab = std::nullopt)
{
    return placeholderRoute({.path = path,
                             .page = QStringLiteral("ShellPage"),
                             .transition = kind,
                             .viewStateKey = viewStateKey,
                             .tab = tab});
}

inline std::vector<RouteDefinition> testRoutes()
{
    std::vector<RouteDefinition> routes;
    for (const char* path :
         {"/", "/signin", "/signup", "/verify-email", "/complete-profile", "/forgot-password", "/reset-password"}) {
        routes.push_back(publicTestRoute(QString::fromLatin1(path)));
    }
    routes.push_back({.path = QStringLiteral("/signout"), .navigator = rootNavigatorKey, .build = [](const PageRequest&) {
                          return RoutePage{testPage(QStringLiteral("/signout"))};
                      }});
    routes.push_back(tabTestRoute(QStringLiteral("/home"), 0, true));
    routes.push_back(tabTestRoute(QStringLiteral("/projects"), 1));
    routes.push_back(tabTestRoute(QStringLiteral("/library"), 3, true));
    routes.push_back(tabTestRoute(QStringLiteral("/chat"), 5));
    routes.push_back(tabTestRoute(QStringLiteral("/settings"), 8));
    routes.push_back(shellTestRoute(QStringLiteral("/notifications"), TransitionType::slide, QStringLiteral("notifications")));
    routes.push_back(shellTestRoute(QStringLiteral("/chat-usage"), TransitionType::slide, QStringLiteral("chat-usage"), 5));
    routes.push_back(
        shellTestRoute(QStringLiteral("/change-password"), TransitionType::slide, QStringLiteral("change-password"), 8));
    routes.push_back(shellTestRoute(QStringLiteral("/create-project"), TransitionType::modal, QStringLiteral("create-project")));
    routes.push_back(shellTestRoute(QStringLiteral("/order-details"), TransitionType::slide, QStringLiteral("order-detail")));
    routes.push_back(placeholderRoute({.path = QStringLiteral("/payment"),
                                       .page = QStringLiteral("ShellPage"),
                                       .viewStateKey = QStringLiteral("payment"),
                                       .describe = [](const RouterState& state) {
                                           return QStringList{QString::number(PaymentArguments::read(state).amount)};
                                       }}));
    routes.push_back(shellTestRoute(QStringLiteral("/process-payment"), TransitionType::fade, QStringLiteral("process-payment")));
    routes.push_back({.path = QStringLiteral("/chat-room"),
                      .navigator = shellNavigatorKey,
                      .build =
                          [](const PageRequest& request) {
                              const bool isBot = ChatRoomArguments::read(request.state).isBot;
                              return RouterProvider::buildPage(testPage(QStringLiteral("/chat-room")),
                                                               isBot ? TransitionType::modal : TransitionType::slide, {});
                          },
                      .tab = 5});
    routes.push_back({.path = QStringLiteral("/tasks"), .navigator = shellNavigatorKey, .build = [](const PageRequest&) {
                          static int opened = 0;
                          return RouterProvider::buildPage(testPage(QStringLiteral("/tasks")), TransitionType::slide,
                                                           QStringLiteral("tasks-%1").arg(++opened));
                      }});
    return routes;
}

} // namespace velmora::test
