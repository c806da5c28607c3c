/*
 * Converts a project milestone between its JSON map and a ProjectMilestone. Dates are lenient and
 * kept as text, while the flags and task counts are required. ProjectModel uses both directions
 * for its milestone list.
 */
#include "core/common/models/project_milestone_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

// Being reached, being past the deadline and being ready to mark as done are all taken from the
// map. None is worked out here from the dates or the counts, so they may change independently of
// each other.
ProjectMilestone ProjectMilestoneModel::fromJson(const Json& json)
{
    expectMap(json, "project milestone");
    // The server sends false for a date not set yet; that must not fail the whole project.
    return ProjectMilestone{.id = required<qint64>(json, "id"),
                            .name = required<QString>(json, "name"),
                            .deadline = typedOr<QString>(json, "deadline", QString()),
                            .startDate = typedOr<QString>(json, "start_date", QString()),
                            .endDate = typedOr<QString>(json, "end_date", QString()),
                            .isReached = required<bool>(json, "is_reached"),
                            .isDeadlineExceeded = required<bool>(json, "is_deadline_exceeded"),
                            .completedTaskCount = required<qint64>(json, "completed_task_count"),
                            .ongoingTaskCount = required<qint64>(json, "ongoing_task_count"),
                            .canBeMarkedAsDone = required<bool>(json, "can_be_marked_as_done")};
}

Json ProjectMilestoneModel::toJson(const ProjectMilestone& record)
{
    // A date that was not set is held as an empty string and is written as one, not as the false
    // it came from. Reading that form again gives the same empty string.
    return Json{{"id", record.id},
                {"name", record.name},
                {"deadline", record.deadline},
                {"start_date", record.startDate},
                {"end_date", record.endDate},
                {"is_reached", record.isReached},
                {"is_deadline_exceeded", record.isDeadlineExceeded},
                {"completed_task_count", record.completedTaskCount},
                {"ongoing_task_count", record.ongoingTaskCount},
                {"can_be_marked_as_done", record.canBeMarkedAsDone}};
}

} // namespace velmora
