#pragma once

#include "core/common/entity/course.h"
#include "core/common/models/course_model.h"
#include "core/common/response/response.h"

#include <vector>

namespace velmora {

// One page of the course list.
struct CourseResponse : Response {
    std::vector<Course> courses;

    // From a record search answer {"length": total, "records": [...]}.
    static CourseResponse fromJson(const Json& answer)
    {
        return readSearchPage<CourseResponse>(answer, CourseModel::fromJson);
    }
};

} // namespace velmora
