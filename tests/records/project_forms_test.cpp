// The JSON forms of the research project records: server samples, the server's false for empty fields, and
// malformed samples, each read and written back.

#include "form_rows.h"
#include "shared_samples.h"

#include "core/common/models/project_milestone_model.h"
#include "core/common/models/project_model.h"
#include "core/common/models/project_task_model.h"

namespace velmora::test {
namespace {

// Malformed text throws here, so a mistake in a sample cannot pass as a null value.
Json parsed(const char* text)
{
    return Json::parse(text);
}

const auto kProject = formOf<ProjectModel>();
const auto kMilestone = formOf<ProjectMilestoneModel>();
// A task is written under other names than it is read: date_deadline becomes deadline, child_ids
// becomes subTasks and is_closed becomes isClosed.
const auto kTask = formOf<ProjectTaskModel>();

// An unset date reads as the empty date: the rest of the milestone, and the project, stay readable.
Json milestoneWithoutDates()
{
    // The three dates are unset in three different ways: false, null and a key that is absent. The
    // milestone row below expects an empty string for each of them.
    return without(with(samples::milestone(), {{"deadline", false}, {"start_date", nullptr}}), {"end_date"});
}

// Text and date fields sent as false are written as empty strings, but lists are stricter: false
// for milestones or sub-tasks fails and names the key, while a null child_ids gives an empty list.
// A task's priority follows the same split, with null becoming "0" and false failing. Counts must
// be numbers, so "3" as text is refused, and a milestone needs its reached flag. An objective's
// name is required as text, unlike the project's own name, so false there fails the whole project.
INSTANTIATE_TEST_SUITE_P(
    Projects, FormRows,
    ::testing::Values(
        FormRow{"project", kProject, samples::project(samples::milestone()),
                samples::writtenProject(samples::writtenMilestone())},
        FormRow{"project with false for empty", kProject,
                with(samples::project(samples::milestone()),
                     {{"name", false}, {"type", false}, {"description", false}, {"supervisor", false},
                      {"date_start", false}, {"date", false}, {"milestone_ids", Json::array()},
                      {"objective_ids", Json::array()}, {"question_ids", Json::array()}}),
                parsed(R"({"id": 12, "name": "", "type": "", "description": "", "supervisor": "", "date_start": "",
                           "date": "", "milestone_ids": [], "objective_ids": [], "question_ids": []})")},
        FormRow{"project whose milestone has no dates", kProject, samples::project(milestoneWithoutDates()),
                samples::writtenProject(
                    with(samples::writtenMilestone(), {{"deadline", ""}, {"start_date", ""}, {"end_date", ""}}))},
        failingRow("project milestones false", kProject,
                   with(samples::project(samples::milestone()), {{"milestone_ids", false}}), "\"milestone_ids\""),
        failingRow("project objective without name", kProject,
                   with(samples::project(samples::milestone()),
                        {{"objective_ids", parsed(R"([{"id": 31, "name": false}])")}}),
                   "\"name\""),
        failingRow("milestone task count as text", kMilestone,
                   with(samples::milestone(), {{"ongoing_task_count", "3"}}), "\"ongoing_task_count\""),
        failingRow("milestone without reached flag", kMilestone, without(samples::milestone(), {"is_reached"}),
                   "\"is_reached\""),

        // A task's written form uses its own keys and is never read back.
        FormRow{"task with sub-tasks", kTask, samples::task(), samples::writtenTask(), false},
        FormRow{"task with false for empty", kTask,
                parsed(R"({"id": 74, "name": false, "description": false, "date_deadline": false,
                           "priority": null, "state": false, "is_closed": null, "child_ids": null})"),
                parsed(R"({"id": 74, "name": "", "description": "", "deadline": "", "priority": "0",
                           "subTasks": [], "isClosed": false, "state": ""})"),
                false},
        failingRow("task priority false", kTask, parsed(R"({"id": 74, "priority": false})"), "\"priority\""),
        failingRow("task sub-task that is an id", kTask, parsed(R"({"id": 74, "child_ids": [75]})"), "project task"),
        failingRow("task sub-tasks false", kTask, parsed(R"({"id": 74, "child_ids": false})"), "\"child_ids\"")),
    testName);

} // namespace
} // namespace velmora::test
