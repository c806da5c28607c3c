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

// The application's routes and their guard. Made once at start-up, after every feature module, over
// the routes the features declare; it starts the restore of the stored session at once, and its
// router() is the router for the run.
class RouterProvider {
public:
    struct Dependencies {
        // Every route, the features' in their start-up order.
        std::vector<RouteDefinition> routes;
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

    // The router over the route table, with the guard re-run on every state of the signed-in user
    // holder. It starts at "/" once the restore of the stored session has ended and shows nothing
    // before: a person signed in on this machine never sees the signed-out pages at start-up.
    std::shared_ptr<AppRouter> router(ServiceLocator& locator) const;

    // The redirect for a location about to be shown (only its path counts); none to show it.
    std::optional<QString> guard(const RouterState& state) const;

    // The page of a signed-in route: the content with the transition of its kind and its view-state key.
    static RoutePage buildPage(QWidget* content, TransitionType kind, const QString& viewStateKey);

    // The paths a signed-out user may be shown: those of the public routes.
    const QStringList& publicPaths() const { return publicPaths_; }

private:
    Dependencies dependencies_;
    QStringList publicPaths_;
};

} // namespace velmora
