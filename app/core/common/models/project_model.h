#pragma once

#include "core/common/entity/project.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Project`.
struct ProjectModel {
    static Project fromJson(const Json& json);
    static Json toJson(const Project& record);
};

} // namespace velmora
