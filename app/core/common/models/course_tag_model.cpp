#include "core/common/models/course_tag_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

CourseTag CourseTagModel::fromJson(const Json& json)
{
    expectMap(json, "course tag");
    // The course list asks for the tag's "display_name"; the cache holds "name".
    const Json* name = find(json, "name");
    return CourseTag{.id = required<qint64>(json, "id"),
                     .name = required<QString>(json, name && !name->is_null() ? "name" : "display_name")};
}

Json CourseTagModel::toJson(const CourseTag& record)
{
    return Json{{"id", record.id}, {"name", record.name}, {"color", record.color}};
}

} // namespace velmora
