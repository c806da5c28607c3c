#pragma once

#include "core/data/box.h"
#include "dependency_injection/service_locator.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velmora {

// One feature module, declared in one place: start-up opens its box and runs its registration, and
// sign-out empties its box when it holds the person's data. Pages get the feature's holders from the
// locator their route builder is given.
//
//   FeatureEntry projectFeature()
//   {
//       return {.name = "initProject", .box = BoxNames::project, .personal = true,
//               .registration = [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
//                   locator.registerLazySingleton<ProjectBloc>(...);
//               }};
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
};

} // namespace velmora
