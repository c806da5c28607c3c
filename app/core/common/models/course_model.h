#pragma once

#include "core/common/entity/course.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Course`.
struct CourseModel {
    static Course fromJson(const Json& json);
    static Json toJson(const Course& record);
};

} // namespace velmora
