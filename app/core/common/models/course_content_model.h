#pragma once

#include "core/common/entity/course_content.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `CourseContent`.
struct CourseContentModel {
    static CourseContent fromJson(const Json& json);
    static Json toJson(const CourseContent& record);
};

} // namespace velmora
