#pragma once

#include "core/common/entity/project_objective.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ProjectObjective`.
struct ProjectObjectiveModel {
    static ProjectObjective fromJson(const Json& json);
    static Json toJson(const ProjectObjective& record);
};

} // namespace velmora
