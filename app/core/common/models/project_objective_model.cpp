/*
 * Converts a project objective between its JSON map and a ProjectObjective; ProjectModel runs it
 * over "objective_ids".
 */
#include "core/common/models/project_objective_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

ProjectObjective ProjectObjectiveModel::fromJson(const Json& json)
{
    expectMap(json, "project objective");
    // Both fields are required, unlike the project's own name, which may be missing.
    return ProjectObjective{.id = required<qint64>(json, "id"), .name = required<QString>(json, "name")};
}

Json ProjectObjectiveModel::toJson(const ProjectObjective& record)
{
    return Json{{"id", record.id}, {"name", record.name}};
}

} // namespace velmora
