#pragma once

#include "core/common/response/course_response.h"
#include "core/common/response/template_response.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>

namespace velmora {

// The library's data: from the box while a repeated query is fresh, else from the server. Never
// throws: every result is a value or a Failure.
class LibraryRepository {
public:
    virtual ~LibraryRepository() = default;

    // One page of the courses. The cache answers only the most recent query (its page included), and
    // then with every cached course, most recently written first; its length is their number.
    virtual QCoro::Task<Result<CourseResponse>> getCourses(Json domain, bool forceRemote, int limit, int page) = 0;
    // One page of the templates, always from the server; each page is still merged into the cache.
    virtual QCoro::Task<Result<TemplateResponse>> getTemplates(Json domain, int limit, int page) = 0;
};

} // namespace velmora
