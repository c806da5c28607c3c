#pragma once

#include "core/route/app_router.h"
#include "core/route/route_definition.h"
#include "core/route/transition_type.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velmora {

class AccountGate;
class AppUserCubit;
class ServiceLocator;

// The application's routes and their guard. Made once at start-up, after every feature module; it
// starts the restore of the stored session at once, and its router() is the router for the run.
class RouterProvider {
public:
    struct Dependencies {
        std::shared_ptr<AppUserCubit> users;
        // The account state machine's side of the guard; none while no account feature is wired.
        std::shared_ptr<AccountGate> account;
        // Start the bus connection and the configuration load; neither is awaited.
        std::function<void()> connect;
        std::function<void()> loadConfigurations;
        // The frame around the tab pages; a plain one while no home feature is wired.
        AppRouter::TabFrame tabFrame;
    };

    explicit RouterProvider(Dependencies dependencies);

    // The router over the route table, starting at "/", with the guard re-run on every state of the
    // signed-in user holder.
    std::shared_ptr<AppRouter> router(ServiceLocator& locator) const;

    // The redirect for a location about to be shown (only its path counts); none to show it.
    std::optional<QString> guard(const RouterState& state) const;

    // The page of a signed-in route: the content with the transition of its kind and its view-state key.
    static RoutePage buildPage(QWidget* content, TransitionType kind, const QString& viewStateKey);

    // The paths a signed-out user may be shown.
    static const QStringList& publicPaths();

    // The route table, in order: the public routes, then the signed-in ones by group.
    static std::vector<RouteDefinition> routes();
    static std::vector<RouteDefinition> publicRoutes();
    static std::vector<RouteDefinition> protectedRoutes();
    static std::vector<RouteDefinition> generalRoutes();
    static std::vector<RouteDefinition> tabRoutes();
    static std::vector<RouteDefinition> scholarshipRoutes();
    static std::vector<RouteDefinition> projectRoutes();
    static std::vector<RouteDefinition> libraryRoutes();
    static std::vector<RouteDefinition> serviceRoutes();
    static std::vector<RouteDefinition> paymentRoutes();
    static std::vector<RouteDefinition> notificationRoutes();
    static std::vector<RouteDefinition> chatRoutes();
    static std::vector<RouteDefinition> settingsRoutes();

private:
    Dependencies dependencies_;
};

} // namespace velmora
