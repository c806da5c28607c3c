#pragma once

#include "core/common/entity/course_tag.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `CourseTag`.
struct CourseTagModel {
    static CourseTag fromJson(const Json& json);
    static Json toJson(const CourseTag& record);
};

} // namespace velmora
