/*
 * Reads a field of study from its JSON map into a ScholarshipStudyField, requiring both the id and
 * the name.
 */
#include "core/common/models/scholarship_study_field_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

ScholarshipStudyField ScholarshipStudyFieldModel::fromJson(const Json& json)
{
    expectMap(json, "study field");
    return ScholarshipStudyField{.id = required<qint64>(json, "id"), .name = required<QString>(json, "name")};
}

} // namespace velmora
