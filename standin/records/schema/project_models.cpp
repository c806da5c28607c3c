/*
 * Adds the research project models to the schema and works out the fields that depend on other
 * records or on the current day. Milestones, objectives, questions, tasks and papers each point to
 * their project by project_id. A milestone's task counts are computed from the task table whenever
 * they are read, so they follow changes to tasks without any update of the milestone.
 */
#include "records/project_writes.h"
#include "records/record_store.h"
#include "records/schema/model_schema.h"

#include <QDate>

namespace velmora::standin {

namespace {

// Only these two texts count as closed. Any other value, a missing state included, counts as open.
bool isClosedState(const Json& state)
{
    return state == "1_done" || state == "1_canceled";
}

// The top-level tasks of a milestone, closed or still open.
int milestoneTaskCount(const RecordStore& store, const Json& milestone, bool closed)
{
    // The milestone must carry an "id", as at() throws without one.
    const Json id = milestone.at("id");
    int count = 0;
    for (const auto& task : store.all("project.task")) {
        const bool topLevel = isEmptyValue(member(task, "parent_id"));
        // Subtasks are left out, even when they name the milestone. With task A in "1_done", B in
        // "1_canceled", C in another state and D a child of A, the closed count is 2 and the open
        // count is 1. The two counts together always give the number of top-level tasks.
        if (topLevel && member(task, "milestone_id") == id && isClosedState(member(task, "state")) == closed) {
            ++count;
        }
    }
    return count;
}

// Tells whether an unreached milestone's deadline has passed.
Json deadlineExceeded(const RecordStore&, const Json& milestone)
{
    const Json& deadline = member(milestone, "deadline");
    // A deadline that is not set is no string, and a reached milestone is never late, whatever its
    // deadline.
    if (!deadline.is_string() || member(milestone, "is_reached") == true) {
        return false;
    }
    // The deadline day itself still counts as in time: a deadline on the 10th answers false on the
    // 10th and true from the 11th, by the machine's local date. The isValid test is needed because
    // an invalid QDate sorts before every real one, so an unreadable text would otherwise count as
    // exceeded.
    const QDate date = QDate::fromString(QString::fromStdString(deadline.get<std::string>()), Qt::ISODate);
    return date.isValid() && date < QDate::currentDate();
}

} // namespace

// The user's research project with its milestones, objectives, questions, tasks and papers.
void addProjectModels(ModelSchema& schema)
{
    using namespace fields;
    // The order relies on write_date, which the schema adds to every model. The three lists follow
    // the project_id field of the models below.
    schema.add({"project.project", "write_date desc, id desc", "name",
                {{"name", text()},
                 {"partner_id", many2one("res.partner")},
                 {"type", selection()},
                 {"description", html()},
                 {"supervisor", text()},
                 {"date_start", date()},
                 {"date", date()},
                 {"milestone_ids", one2many("project.milestone", "project_id")},
                 {"objective_ids", one2many("project.objective", "project_id")},
                 {"question_ids", one2many("project.question", "project_id")}}});
    // Milestones come by deadline, and the id settles equal ones.
    schema.add({"project.milestone", "deadline, id", "name",
                {{"name", text()},
                 {"project_id", many2one("project.project")},
                 {"deadline", date()},
                 {"start_date", date()},
                 {"end_date", date()},
                 {"is_reached", boolean()},
                 {"is_deadline_exceeded", computed(FieldType::Boolean, deadlineExceeded)},
                 {"ongoing_task_count", computed(FieldType::Integer,
                                                 [](const RecordStore& store, const Json& record) -> Json {
                                                     return milestoneTaskCount(store, record, false);
                                                 })},
                 {"completed_task_count", computed(FieldType::Integer,
                                                   [](const RecordStore& store, const Json& record) -> Json {
                                                       return milestoneTaskCount(store, record, true);
                                                   })},
                 {"can_be_marked_as_done", computed(FieldType::Boolean,
                                                    [](const RecordStore& store, const Json& record) -> Json {
                                                        // The answer is that of milestoneCanBeCompleted; it
                                                        // is not derived from the two counts above.
                                                        return milestoneCanBeCompleted(store, record);
                                                    })}}});
    schema.add({"project.objective", "id", "name", {{"name", text()}, {"project_id", many2one("project.project")}}});
    schema.add({"project.question", "id", "name", {{"name", text()}, {"project_id", many2one("project.project")}}});
    // parent_id and child_ids are two ends of the same link between tasks. is_closed uses the same
    // test as the milestone counts, so a task shown as closed is also counted as closed.
    schema.add({"project.task", "write_date desc, id desc", "name",
                {{"name", text()},
                 {"description", html()},
                 {"project_id", many2one("project.project")},
                 {"milestone_id", many2one("project.milestone")},
                 {"parent_id", many2one("project.task")},
                 {"child_ids", one2many("project.task", "parent_id")},
                 {"date_deadline", date()},
                 {"priority", selection()},
                 {"state", selection()},
                 {"is_closed", computed(FieldType::Boolean, [](const RecordStore&, const Json& record) -> Json {
                      return isClosedState(member(record, "state"));
                  })}}});
    // "title" serves as display name because the model has no "name" field. published_date is kept
    // as text, not as a date field.
    schema.add({"project.article", "id", "title",
                {{"title", text()},
                 {"project_id", many2one("project.project")},
                 {"url", text()},
                 {"full_text_url", text()},
                 {"published_date", text()},
                 {"authors", text()},
                 {"abstract", text()},
                 {"journal", text()},
                 {"score", real()},
                 {"quality_tier", selection()},
                 // Lists of {"citation"} and {"keyword"} maps and of picture addresses, as the server keeps them.
                 {"references", any()},
                 {"keywords", any()},
                 {"image_urls", any()}}});
}

} // namespace velmora::standin
