#include "core/common/models/reference_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Reference ReferenceModel::fromJson(const Json& json)
{
    expectMap(json, "reference");
    return Reference{.citation = optional<QString>(json, "citation")};
}

Json ReferenceModel::toJson(const Reference& record)
{
    return Json{{"citation", record.citation}};
}

} // namespace velmora
