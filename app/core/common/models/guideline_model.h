#pragma once

#include "core/common/entity/guideline.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Guideline`.
struct GuidelineModel {
    static Guideline fromJson(const Json& json);
    static Json toJson(const Guideline& record);
};

} // namespace velmora
