#pragma once

#include "core/common/entity/project_question.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ProjectQuestion`.
struct ProjectQuestionModel {
    static ProjectQuestion fromJson(const Json& json);
    static Json toJson(const ProjectQuestion& record);
};

} // namespace velmora
