#pragma once

#include "core/route/page_transitions.h"
#include "core/route/router_state.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace velmora {

class ServiceLocator;

// The navigator a route's page is shown in: the root one (public pages and the signed-in shell), the
// shell one (the tab shell and the other signed-in pages) or the tab one (the tab pages, inside the
// home frame).
struct NavigatorKey {
    const char* label;
    int depth;

    friend bool operator==(const NavigatorKey&, const NavigatorKey&) = default;
};

inline constexpr NavigatorKey rootNavigatorKey{"root", 0};
inline constexpr NavigatorKey shellNavigatorKey{"shell", 1};
inline constexpr NavigatorKey tabNavigatorKey{"tab", 2};

// What a route's page builder is given: the location with its argument object, and the services the
// page is made with.
struct PageRequest {
    const RouterState& state;
    ServiceLocator& locator;
};

// A built page: the content, the transition it comes and goes with, and the key under which it
// keeps its view state (empty for none).
struct RoutePage {
    QWidget* content = nullptr;
    const PageTransition* transition = &PageTransition::platformDefault();
    QString viewStateKey;
    // The page stays alive, hidden, when another location replaces it, and is shown again (not made
    // anew) when its route comes back: the tab pages that keep their state across tab changes.
    bool keepAlive = false;
};

// One path of the route table, declared by the feature whose page it shows. Paths are exact: no
// parameters, no sub-routes.
struct RouteDefinition {
    QString path;
    NavigatorKey navigator = rootNavigatorKey;
    // Reads the arguments in the route's manner and makes the page; a RouteArgumentError it throws is
    // the caller's mistake, shown in place of the page.
    std::function<RoutePage(const PageRequest&)> build;
    // A signed-out person may be shown it; the guard sends a signed-in one on from it.
    bool isPublic = false;
    // The item of the navigation rail it selects (0 to 8: home, projects, services, library,
    // scholarships, messages, orders, transactions, settings); none selects home.
    std::optional<int> tab;
};

} // namespace velmora
