#pragma once

#include "core/common/entity/template_category.h"
#include "core/common/response/course_response.h"
#include "core/common/response/guideline_response.h"
#include "core/common/response/template_response.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace velmora {

// The library's data: from the box while a repeated query is fresh, else from the server. Never
// throws: every result is a value or a Failure. A cached answer is what the same query last
// returned, in the server's order (the records as the box holds them now), its length their number;
// the cache answers only the most recent query of a list, its page included.
class LibraryRepository {
public:
    virtual ~LibraryRepository() = default;

    // One page of the courses.
    virtual QCoro::Task<Result<CourseResponse>> getCourses(Json domain, bool forceRemote, int limit, int page) = 0;
    // One page of the institutes' guidelines matching the domain.
    virtual QCoro::Task<Result<GuidelineResponse>> getGuidelines(Json domain, bool forceRemote, int limit, int page) = 0;
    // One page of the templates, always from the server; each page is still merged into the cache.
    virtual QCoro::Task<Result<TemplateResponse>> getTemplates(Json domain, int limit, int page) = 0;
    // Every template category.
    virtual QCoro::Task<Result<std::vector<TemplateCategory>>> getTemplateCategories(bool forceRemote) = 0;
    // Saves the values on the course, never cached: the course's next read shows them.
    virtual QCoro::Task<Result<qint64>> updateCourse(Json values, qint64 courseId) = 0;
};

} // namespace velmora
