#pragma once

// The server's own project API under "project/": the writes of the research-project feature.
//
// Every write acts only on the caller's own project and its records: the owner is always the caller's
// partner, never a value of the request, and a project, milestone or task of another person is refused
// by its id exactly as one that does not exist ("Access Denied"). Each write answers {"data": true}
// once stored, {"data": false} when the server declines it (a milestone that cannot be completed yet),
// or an error for values it refuses (an empty title, an unknown state, a date that is not one).
// Whatever a write changes, it also touches the project, so the owner's bus hears
// "project.project/write" and the client's cache reads the project again.

#include "http/caller.h"
#include "records/record_types.h"

namespace velmora::standin {

class RecordStore;

// "project/project-create" {"data": {"type", "name", "description", "objectives": [texts],
// "questions": [texts], "supervisor", "timeline": [start, end]}}: the project with its objectives,
// questions and a first plan of milestones spread over the timeline.
Json createProject(RecordStore& store, const Caller& caller, const Json& data);

// "project/project-update" {"id", "data"}: any of "name", "description", "supervisor", "type",
// "date_start", "date", and "objective_ids" / "question_ids" as relational commands
// ([5, 0, 0] clear, [0, 0, {"name"}] create, [1, id, {"name"}] rename, [2, id, 0] delete).
Json updateProject(RecordStore& store, const Caller& caller, const Json& id, const Json& data);

// "project/task-create" {"data": {"name" (or "title"), "description", "date_deadline" (may be left out),
// "priority", "sub_tasks": [texts], "milestone_id"}}: a task of the milestone, with its sub-tasks.
Json createTask(RecordStore& store, const Caller& caller, const Json& data);

// "project/task-update" {"id", "data"}: any of "name", "description", "date_deadline", "priority", "state".
Json updateTask(RecordStore& store, const Caller& caller, const Json& id, const Json& data);

// "project/mark-milestone-complete" {"id"}: closes the milestone's open tasks and marks it reached,
// or answers false when it cannot be completed yet (already reached, or an earlier one is still open).
Json markMilestoneComplete(RecordStore& store, const Caller& caller, const Json& id);

// Whether the milestone may be marked reached now: it is open and every milestone before it in its
// project is reached.
bool milestoneCanBeCompleted(const RecordStore& store, const Json& milestone);

} // namespace velmora::standin
