#pragma once

// The maps the project screens send with ProjectUpdate and ProjectTaskCreate, built so the server gets
// only what changed and nothing empty.

#include "core/common/entity/project.h"
#include "core/utils/json.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The summary's changes: "name" and "description", each only when it differs from the project's (the
// stored description, which may carry markup, compared as plain text). Empty when nothing changed.
Json summaryChanges(const Project& project, const QString& name, const QString& description);

// The objectives' ("objective_ids") or the questions' ("question_ids") changes: the rows that hold text,
// as they were typed, replace every stored entry (clear all, then create each). Blank rows are left out;
// empty when the rows left are the stored names, in order.
Json objectivesChanges(const Project& project, const QStringList& rows);
Json questionsChanges(const Project& project, const QStringList& rows);

// What the add-task form holds.
struct NewTask {
    QString title;
    QString description;
    std::optional<QDate> deadline; // none until one is chosen
    QString priority = QStringLiteral("0");
    QStringList subTasks;
    qint64 milestoneId = 0;
};

// The task creation's map: "title", "description", "date_deadline" (year-month-day; left out when no
// deadline was chosen), "priority", "sub_tasks", "milestone_id" and "name" (the title again).
Json newTaskData(const NewTask& task);

} // namespace velmora
