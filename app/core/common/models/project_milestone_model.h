#pragma once

#include "core/common/entity/project_milestone.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ProjectMilestone`.
struct ProjectMilestoneModel {
    static ProjectMilestone fromJson(const Json& json);
    static Json toJson(const ProjectMilestone& record);
};

} // namespace velmora
