/*
 * Answers the board's questions about a list of tasks and their direct sub-tasks. Lookups by
 * sub-task id go through one template, holding, which serves both the const and the mutable
 * overload of taskHolding. A tick uses subTaskChange for the map to send, setSubTaskClosed for the
 * local flag and stateAfterSubTaskChange for the parent's resulting state.
 */
#include "features/project/domain/task_board.h"

#include <algorithm>

namespace velmora::task_board {

std::vector<ProjectTask> withState(const std::vector<ProjectTask>& tasks, const QString& state)
{
    std::vector<ProjectTask> matching;
    std::copy_if(tasks.begin(), tasks.end(), std::back_inserter(matching),
                 [&state](const ProjectTask& task) { return task.state == state; });
    return matching;
}

bool allSubTasksDone(const ProjectTask& task)
{
    return std::all_of(task.subTasks.begin(), task.subTasks.end(), [](const ProjectTask& sub) { return sub.isClosed; });
}

namespace {

// The return type follows the vector's constness, so a const list yields a pointer to const. The
// pointer aims into the vector and dangles once the vector reallocates or is destroyed.
template <class Tasks>
auto* holding(Tasks& tasks, qint64 subTaskId)
{
    const auto found = std::find_if(tasks.begin(), tasks.end(), [subTaskId](const ProjectTask& task) {
        return std::any_of(task.subTasks.begin(), task.subTasks.end(),
                           [subTaskId](const ProjectTask& sub) { return sub.id == subTaskId; });
    });
    return found == tasks.end() ? nullptr : &*found;
}

} // namespace

const ProjectTask* taskHolding(const std::vector<ProjectTask>& tasks, qint64 subTaskId)
{
    return holding(tasks, subTaskId);
}

ProjectTask* taskHolding(std::vector<ProjectTask>& tasks, qint64 subTaskId)
{
    return holding(tasks, subTaskId);
}

// Changes the flag alone and leaves the parent's state as it was; stateAfterSubTaskChange works
// that out, and must be asked afterwards to see the new flag.
bool setSubTaskClosed(std::vector<ProjectTask>& tasks, qint64 subTaskId, bool closed)
{
    ProjectTask* task = taskHolding(tasks, subTaskId);
    if (!task) {
        return false;
    }
    for (ProjectTask& sub : task->subTasks) {
        if (sub.id == subTaskId) {
            sub.isClosed = closed;
        }
    }
    return true;
}

std::optional<bool> subTaskClosed(const std::vector<ProjectTask>& tasks, qint64 subTaskId)
{
    if (const ProjectTask* task = taskHolding(tasks, subTaskId)) {
        for (const ProjectTask& sub : task->subTasks) {
            if (sub.id == subTaskId) {
                return sub.isClosed;
            }
        }
    }
    return std::nullopt;
}

Json subTaskChange(bool closed)
{
    return Json{{"state", closed ? kDone : kInProgress}};
}

// Two sub-tasks with one closed give "01_in_progress"; closing the other gives "1_done". A task
// without sub-tasks also counts as done.
QString stateAfterSubTaskChange(const ProjectTask& task)
{
    return allSubTasksDone(task) ? kDone : kInProgress;
}

std::optional<QDate> deadlineOf(const ProjectTask& task)
{
    // Ten characters hold the year-month-day part, so a time after it is cut off: "2030-05-17
    // 08:00:00" is read as "2030-05-17". Empty text gives an invalid date and so none.
    const QDate day = QDate::fromString(task.deadline.left(10), Qt::ISODate);
    return day.isValid() ? std::optional(day) : std::nullopt;
}

bool isHighPriority(const ProjectTask& task)
{
    return task.priority == QStringLiteral("1");
}

} // namespace velmora::task_board
