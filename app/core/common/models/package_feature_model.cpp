/*
 * Converts a plan feature between its JSON map and a PackageFeature; PackageModel runs both
 * directions over its feature list.
 */
#include "core/common/models/package_feature_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

PackageFeature PackageFeatureModel::fromJson(const Json& json)
{
    expectMap(json, "plan feature");
    // Both fields are required, so a feature has no default name.
    return PackageFeature{.id = required<qint64>(json, "id"), .name = required<QString>(json, "name")};
}

Json PackageFeatureModel::toJson(const PackageFeature& record)
{
    return Json{{"id", record.id}, {"name", record.name}};
}

} // namespace velmora
