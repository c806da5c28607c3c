/*
 * Converts a configuration entry between JSON and `Configuration`. Id and key may be missing, and
 * the value is carried as it stands, so interpreting its type is left to the code that uses it.
 */
#include "core/common/models/configuration_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Configuration ConfigurationModel::fromJson(const Json& json)
{
    expectMap(json, "configuration");
    return Configuration{.id = optional<qint64>(json, "id"),
                         .key = optional<QString>(json, "key"),
                         .value = unchanged(json, "value")};
}

Json ConfigurationModel::toJson(const Configuration& record)
{
    return Json{{"id", record.id}, {"key", record.key}, {"value", record.value}};
}

} // namespace velmora
