/*
 * Converts an academic program between its record and a JSON map; reading checks for a map first
 * and then requires the same three keys that writing puts out.
 */
#include "core/common/models/academic_program_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

AcademicProgram AcademicProgramModel::fromJson(const Json& json)
{
    expectMap(json, "academic program");
    return AcademicProgram{.id = required<qint64>(json, "id"),
                           .name = required<QString>(json, "name"),
                           .slug = required<QString>(json, "slug")};
}

Json AcademicProgramModel::toJson(const AcademicProgram& record)
{
    return Json{{"id", record.id}, {"slug", record.slug}, {"name", record.name}};
}

} // namespace velmora
