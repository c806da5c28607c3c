#pragma once

#include "core/data/box.h"
#include "core/route/route_definition.h"
#include "dependency_injection/service_locator.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velmora {

// One feature module, declared in one place: start-up opens its box and runs its registration, the
// router shows its routes, the root view runs its start hook, and sign-out empties its box when it
// holds the person's data. Pages get the feature's holders from the locator their route builder is
// given.
//
//   FeatureEntry projectFeature()
//   {
//       return {.name = "initProject", .box = BoxNames::project, .personal = true,
//               .registration = [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
//                   locator.registerLazySingleton<ProjectBloc>(...);
//               },
//               .routes = {placeholderRoute({.path = QStringLiteral("/create-project"), ...})},
//               .start = [](ServiceLocator& locator) { locator.get<ProjectDbSyncService>()->startListening(); }};
//   }
struct FeatureEntry {
    // For the start-up log and the start-up order ("initProject").
    const char* name;
    // The feature's cache, opened before the registration; empty when the feature caches nothing.
    QString box;
    // The box holds the signed-in person's data: sign-out empties it.
    bool personal = false;
    // The version of the form the box's values are written in: raise it when a cached form changes,
    // and boxes of the old one are emptied when they open.
    int boxFormat = 1;
    // Registers the feature's data sources, repository, use cases, sync service and state holders.
    // It is given the feature's open box (null when it has none).
    std::function<void(ServiceLocator&, const std::shared_ptr<Box>&)> registration;
    // The feature's routes: each page it shows, where, and how it is made from the registered services.
    std::vector<RouteDefinition> routes;
    // Run once, in the start-up order, when the root view is first inserted: what follows the bus for
    // the rest of the run (the feature's sync service) starts here.
    std::function<void(ServiceLocator&)> start;
};

// The routes of every feature given, in their order.
std::vector<RouteDefinition> routesOf(const std::vector<FeatureEntry>& features);

} // namespace velmora
