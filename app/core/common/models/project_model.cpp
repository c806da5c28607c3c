/*
 * Converts a project between its JSON map and a Project. The text fields are lenient, whereas the
 * id and the three lists must be present. Milestones, objectives and questions are each read and
 * written by their own model.
 */
#include "core/common/models/project_model.h"

#include "core/common/models/project_milestone_model.h"
#include "core/common/models/project_objective_model.h"
#include "core/common/models/project_question_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Project ProjectModel::fromJson(const Json& json)
{
    expectMap(json, "project");
    // The lists go through recordsSkippingIds instead of listOf, so a bare id among the entries is
    // passed over and does not reach a record reader, which expects a map. The list itself is
    // still required, even when it is empty.
    return Project{
        .id = required<qint64>(json, "id"),
        .name = typedOr<QString>(json, "name", QString()),
        .type = typedOr<QString>(json, "type", QString()),
        .description = typedOr<QString>(json, "description", QString()),
        .supervisor = typedOr<QString>(json, "supervisor", QString()),
        .dateStart = typedOr<QString>(json, "date_start", QString()),
        .date = typedOr<QString>(json, "date", QString()),
        .milestones = recordsSkippingIds(required<List>(json, "milestone_ids"), ProjectMilestoneModel::fromJson),
        .objectives = recordsSkippingIds(required<List>(json, "objective_ids"), ProjectObjectiveModel::fromJson),
        .questions = recordsSkippingIds(required<List>(json, "question_ids"), ProjectQuestionModel::fromJson)};
}

Json ProjectModel::toJson(const Project& record)
{
    // Only the records that were read are written, so ids skipped by fromJson do not come back in
    // these lists.
    return Json{{"id", record.id},
                {"name", record.name},
                {"type", record.type},
                {"description", record.description},
                {"supervisor", record.supervisor},
                {"date_start", record.dateStart},
                {"date", record.date},
                {"milestone_ids", arrayOf(record.milestones, ProjectMilestoneModel::toJson)},
                {"objective_ids", arrayOf(record.objectives, ProjectObjectiveModel::toJson)},
                {"question_ids", arrayOf(record.questions, ProjectQuestionModel::toJson)}};
}

} // namespace velmora
