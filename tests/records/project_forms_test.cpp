// The JSON forms of the research project records: server samples, the server's false for empty fields, and
// malformed samples, each read and written back.

#include "form_rows.h"

#include "core/common/models/project_milestone_model.h"
#include "core/common/models/project_model.h"
#include "core/common/models/project_task_model.h"

namespace velmora::test {
namespace {

Json parsed(const char* text)
{
    return Json::parse(text);
}

const char* const kMilestone = R"({
  "id": 21, "name": "Literature review", "deadline": "2025-04-30", "start_date": "2025-03-01",
  "end_date": "2025-04-30", "is_reached": false, "is_deadline_exceeded": false, "ongoing_task_count": 3,
  "completed_task_count": 2, "can_be_marked_as_done": false})";

const char* const kMilestoneWritten = R"({
  "id": 21, "name": "Literature review", "deadline": "2025-04-30", "start_date": "2025-03-01",
  "end_date": "2025-04-30", "is_reached": false, "is_deadline_exceeded": false, "completed_task_count": 2,
  "ongoing_task_count": 3, "can_be_marked_as_done": false})";

Json project(Json milestone)
{
    Json project = parsed(R"({
      "id": 12, "name": "Malaria prevention in rural schools", "type": "thesis",
      "description": "<p>A mixed-methods study.</p>", "supervisor": "Dr. Ngono", "date_start": "2025-03-01",
      "date": "2025-09-30", "objective_ids": [{"id": 31, "name": "Measure net use"}, 32],
      "question_ids": [{"id": 41, "name": "What limits net use?"}]})");
    project["milestone_ids"] = Json::array({std::move(milestone), 22});
    return project;
}

Json projectWritten(Json milestone)
{
    Json project = parsed(R"({
      "id": 12, "name": "Malaria prevention in rural schools", "type": "thesis",
      "description": "<p>A mixed-methods study.</p>", "supervisor": "Dr. Ngono", "date_start": "2025-03-01",
      "date": "2025-09-30", "milestone_ids": null, "objective_ids": [{"id": 31, "name": "Measure net use"}],
      "question_ids": [{"id": 41, "name": "What limits net use?"}]})");
    project["milestone_ids"] = Json::array({std::move(milestone)});
    return project;
}

Json milestoneWith(const char* key, Json value)
{
    Json json = parsed(kMilestone);
    if (value.is_discarded()) {
        json.erase(key);
    } else {
        json[key] = std::move(value);
    }
    return json;
}
const Json kRemoved = Json(Json::value_t::discarded);

// An unset date reads as the empty date: the rest of the milestone, and the project, stay readable.
Json milestoneWithoutDates()
{
    Json json = milestoneWith("deadline", false);
    json["start_date"] = nullptr;
    json.erase("end_date");
    return json;
}

Json milestoneWithoutDatesWritten()
{
    Json json = parsed(kMilestoneWritten);
    json["deadline"] = "";
    json["start_date"] = "";
    json["end_date"] = "";
    return json;
}

const char* const kTask = R"({
  "id": 70, "name": "Collect survey data", "description": "<p>Two schools per week.</p>",
  "date_deadline": "2025-05-15", "priority": "1", "state": "01_in_progress", "is_closed": false,
  "child_ids": [{"id": 71, "name": "Print forms", "state": "1_done", "is_closed": true},
                {"id": 72, "name": "Visit schools", "state": "01_in_progress", "is_closed": false,
                 "child_ids": [{"id": 73, "name": "Book transport", "state": "01_in_progress",
                                "is_closed": false}]}]})";

const char* const kTaskWritten = R"({
  "id": 70, "name": "Collect survey data", "description": "<p>Two schools per week.</p>",
  "deadline": "2025-05-15", "priority": "1",
  "subTasks": [{"id": 71, "name": "Print forms", "description": "", "deadline": "", "priority": "0",
                "subTasks": [], "isClosed": true, "state": "1_done"},
               {"id": 72, "name": "Visit schools", "description": "", "deadline": "", "priority": "0",
                "subTasks": [{"id": 73, "name": "Book transport", "description": "", "deadline": "",
                              "priority": "0", "subTasks": [], "isClosed": false, "state": "01_in_progress"}],
                "isClosed": false, "state": "01_in_progress"}],
  "isClosed": false, "state": "01_in_progress"})";

INSTANTIATE_TEST_SUITE_P(
    Projects, FormRows,
    ::testing::Values(
        FormRow{"project", formOf<ProjectModel>(), project(parsed(kMilestone)),
                   projectWritten(parsed(kMilestoneWritten))},
        FormRow{"project with false for empty", formOf<ProjectModel>(),
                   parsed(R"({"id": 13, "name": false, "type": false, "description": false, "supervisor": false,
                              "date_start": false, "date": false, "milestone_ids": [], "objective_ids": [],
                              "question_ids": []})"),
                   parsed(R"({"id": 13, "name": "", "type": "", "description": "", "supervisor": "",
                              "date_start": "", "date": "", "milestone_ids": [], "objective_ids": [],
                              "question_ids": []})")},
        FormRow{"project whose milestone has no dates", formOf<ProjectModel>(),
                   project(milestoneWithoutDates()), projectWritten(milestoneWithoutDatesWritten())},
        FormRow{"project milestones false", formOf<ProjectModel>(),
                   [] {
                       Json json = project(parsed(kMilestone));
                       json["milestone_ids"] = false;
                       return json;
                   }(),
                   std::nullopt},
        FormRow{"project objective without name", formOf<ProjectModel>(),
                   [] {
                       Json json = project(parsed(kMilestone));
                       json["objective_ids"] = parsed(R"([{"id": 31, "name": false}])");
                       return json;
                   }(),
                   std::nullopt},
        FormRow{"milestone task count as text", formOf<ProjectMilestoneModel>(),
                   milestoneWith("ongoing_task_count", "3"), std::nullopt},
        FormRow{"milestone without reached flag", formOf<ProjectMilestoneModel>(),
                   milestoneWith("is_reached", kRemoved), std::nullopt},

        // A task's written form uses its own keys and is never read back.
        FormRow{"task with sub-tasks", formOf<ProjectTaskModel>(), parsed(kTask), parsed(kTaskWritten), false},
        FormRow{"task with false for empty", formOf<ProjectTaskModel>(),
                   parsed(R"({"id": 74, "name": false, "description": false, "date_deadline": false,
                              "priority": null, "state": false, "is_closed": null, "child_ids": null})"),
                   parsed(R"({"id": 74, "name": "", "description": "", "deadline": "", "priority": "0",
                              "subTasks": [], "isClosed": false, "state": ""})"),
                   false},
        FormRow{"task priority false", formOf<ProjectTaskModel>(), parsed(R"({"id": 74, "priority": false})"),
                   std::nullopt, false},
        FormRow{"task sub-task that is an id", formOf<ProjectTaskModel>(),
                   parsed(R"({"id": 74, "child_ids": [75]})"), std::nullopt, false},
        FormRow{"task sub-tasks false", formOf<ProjectTaskModel>(), parsed(R"({"id": 74, "child_ids": false})"),
                   std::nullopt, false}),
    testName);

} // namespace
} // namespace velmora::test
