/*
 * Converts a project question between its JSON map and a ProjectQuestion; ProjectModel runs it
 * over "question_ids".
 */
#include "core/common/models/project_question_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

ProjectQuestion ProjectQuestionModel::fromJson(const Json& json)
{
    expectMap(json, "project question");
    // The question is held under "name", and it is required together with the id.
    return ProjectQuestion{.id = required<qint64>(json, "id"), .name = required<QString>(json, "name")};
}

Json ProjectQuestionModel::toJson(const ProjectQuestion& record)
{
    return Json{{"id", record.id}, {"name", record.name}};
}

} // namespace velmora
