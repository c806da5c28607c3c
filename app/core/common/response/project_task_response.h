#pragma once

#include "core/common/entity/project_task.h"
#include "core/common/models/project_task_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// The tasks of a milestone, each with its sub-tasks: the total and the tasks, most recently written first.
struct ProjectTaskResponse : Response {
    std::vector<ProjectTask> tasks;

    // From a record search answer {"length": total, "records": [...]}.
    static ProjectTaskResponse fromJson(const Json& answer)
    {
        return readSearchPage<ProjectTaskResponse>(answer, ProjectTaskModel::fromJson);
    }
};

} // namespace velmora
