#pragma once

#include "core/common/entity/project_task.h"
#include "core/utils/json.h"

namespace velmora {

// Reads a task with its sub-tasks from the server's form; writes the task's own form, whose keys for the
// deadline, sub-tasks and closed flag differ from the server's ("deadline", "subTasks", "isClosed").
struct ProjectTaskModel {
    static ProjectTask fromJson(const Json& json);
    static Json toJson(const ProjectTask& record);
};

} // namespace velmora
