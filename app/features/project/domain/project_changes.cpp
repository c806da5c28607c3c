/*
 * Compares what was typed with the stored project and builds the JSON maps to send. The two list
 * sections share namesChanges, which either reports no change as an empty object or rewrites the
 * whole list; the summary is compared field by field. A new task has nothing to compare with, so
 * its map is built directly.
 */
#include "features/project/domain/project_changes.h"

#include "core/utils/html_text.h"

#include <vector>

namespace velmora {

namespace {

constexpr int kClearAll = 5;
constexpr int kCreate = 0;

QStringList textRows(const QStringList& rows)
{
    // Trimming serves the blank test alone: "  " is dropped, while " A " is kept with its blanks
    // and so differs from a stored "A".
    QStringList kept;
    for (const QString& row : rows) {
        if (!row.trimmed().isEmpty()) {
            kept.append(row);
        }
    }
    return kept;
}

template <class Entry>
Json namesChanges(const char* key, const std::vector<Entry>& stored, const QStringList& rows)
{
    const QStringList kept = textRows(rows);
    QStringList storedNames;
    for (const Entry& entry : stored) {
        storedNames.append(entry.name);
    }
    // The comparison is exact and ordered, so swapping two rows counts as a change.
    if (kept == storedNames) {
        return Json::object();
    }
    // The clear command must come first, or it would remove the entries just created. Stored A
    // with rows A, "", B gives [[5,0,0],[0,0,{"name":"A"}],[0,0,{"name":"B"}]]; with all rows
    // blank, the clear stands alone.
    Json commands = Json::array({Json::array({kClearAll, 0, 0})});
    for (const QString& name : kept) {
        commands.push_back(Json::array({kCreate, 0, Json{{"name", name}}}));
    }
    return Json{{key, std::move(commands)}};
}

} // namespace

Json summaryChanges(const Project& project, const QString& name, const QString& description)
{
    Json changes = Json::object();
    if (name != project.name) {
        changes["name"] = name;
    }
    // Comparing with the raw markup would report a change for text nobody edited.
    if (description != helpers::stripHtmlTags(project.description)) {
        changes["description"] = description;
    }
    return changes;
}

Json objectivesChanges(const Project& project, const QStringList& rows)
{
    return namesChanges("objective_ids", project.objectives, rows);
}

Json questionsChanges(const Project& project, const QStringList& rows)
{
    return namesChanges("question_ids", project.questions, rows);
}

Json newTaskData(const NewTask& task)
{
    Json data = Json{{"title", task.title}, {"description", task.description}};
    if (task.deadline) {
        data["date_deadline"] = task.deadline->toString(Qt::ISODate);
    }
    data["priority"] = task.priority;
    Json subTasks = Json::array();
    for (const QString& subTask : task.subTasks) {
        subTasks.push_back(subTask);
    }
    data["sub_tasks"] = std::move(subTasks);
    data["milestone_id"] = task.milestoneId;
    data["name"] = task.title;
    return data;
}

} // namespace velmora
