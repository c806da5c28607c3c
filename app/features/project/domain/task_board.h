#pragma once

// What the task board decides over a milestone's tasks, apart from how it shows them.

#include "core/common/entity/project_task.h"
#include "core/utils/json.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace velmora::task_board {

inline const QString kInProgress = QStringLiteral("01_in_progress");
inline const QString kDone = QStringLiteral("1_done");

// The tasks whose state is exactly `state`, in their order.
std::vector<ProjectTask> withState(const std::vector<ProjectTask>& tasks, const QString& state);

// True when every sub-task is closed (also for a task without sub-tasks).
bool allSubTasksDone(const ProjectTask& task);

// The first task holding the sub-task; null when none does.
const ProjectTask* taskHolding(const std::vector<ProjectTask>& tasks, qint64 subTaskId);
ProjectTask* taskHolding(std::vector<ProjectTask>& tasks, qint64 subTaskId);

// Sets the sub-task's closed flag; false when no task holds it.
bool setSubTaskClosed(std::vector<ProjectTask>& tasks, qint64 subTaskId, bool closed);

// The sub-task's closed flag, or none when no task holds it.
std::optional<bool> subTaskClosed(const std::vector<ProjectTask>& tasks, qint64 subTaskId);

// What a tick sends for the sub-task: {"state": "1_done"} when closed, else {"state": "01_in_progress"}.
Json subTaskChange(bool closed);

// The state the page gives a task once the server took a change of one of its sub-tasks.
QString stateAfterSubTaskChange(const ProjectTask& task);

// A task's deadline as a day; none when it has none or the server's text is no day.
std::optional<QDate> deadlineOf(const ProjectTask& task);

// High priority is "1"; every other text is low.
bool isHighPriority(const ProjectTask& task);

} // namespace velmora::task_board
