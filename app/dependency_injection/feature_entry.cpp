/*
 * Joins the features' route lists into one, keeping the features' order and the order within each
 * list.
 */
#include "dependency_injection/feature_entry.h"

namespace velmora {

std::vector<RouteDefinition> routesOf(const std::vector<FeatureEntry>& features)
{
    std::vector<RouteDefinition> routes;
    for (const FeatureEntry& feature : features) {
        routes.insert(routes.end(), feature.routes.begin(), feature.routes.end());
    }
    return routes;
}

} // namespace velmora
