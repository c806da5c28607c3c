/*
 * Converts a task and its tree of sub-tasks between JSON and ProjectTask. Both functions call
 * themselves for each sub-task, so a rule changed here applies at every depth.
 */
#include "core/common/models/project_task_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

ProjectTask ProjectTaskModel::fromJson(const Json& json)
{
    // Held until the return, so it covers the reading of the sub-tasks and counts one level for
    // each nested task.
    const NestingGuard guard("project task");
    expectMap(json, "project task");
    // A null "child_ids" becomes an empty list, which ends the recursion. Priority is text, not a
    // number, and defaults to "0".
    return ProjectTask{.id = required<qint64>(json, "id"),
                       .name = typedOr<QString>(json, "name", QString()),
                       .description = typedOr<QString>(json, "description", QString()),
                       .deadline = typedOr<QString>(json, "date_deadline", QString()),
                       .priority = nullOr<QString>(json, "priority", QStringLiteral("0")),
                       .subTasks = listOf(nullOr<List>(json, "child_ids", Json::array()), fromJson),
                       .isClosed = nullOr<bool>(json, "is_closed", false),
                       .state = typedOr<QString>(json, "state", QString())};
}

Json ProjectTaskModel::toJson(const ProjectTask& record)
{
    return Json{{"id", record.id},
                {"name", record.name},
                {"description", record.description},
                {"deadline", record.deadline},
                {"priority", record.priority},
                {"subTasks", arrayOf(record.subTasks, toJson)},
                {"isClosed", record.isClosed},
                {"state", record.state}};
}

} // namespace velmora
