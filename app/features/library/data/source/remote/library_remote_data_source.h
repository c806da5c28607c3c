#pragma once

#include "core/common/response/course_response.h"
#include "core/common/response/template_response.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>

namespace velmora {

// The only place where the library talks to the server. Every operation throws ServerException with
// the failure of what went wrong (transport, the server's refusal, a page that cannot be read: one
// record that fails its reader fails the whole page); nothing is kept between calls.
class LibraryRemoteDataSource {
public:
    virtual ~LibraryRemoteDataSource() = default;

    // One page of the courses matching the domain, most recently written first. `page` counts pages
    // of `limit` records; a limit of 0 asks for every course.
    virtual QCoro::Task<CourseResponse> getCourses(Json domain, int limit, int page) = 0;
    // One page of the templates matching the domain that have both their document and its preview,
    // most recently written first.
    virtual QCoro::Task<TemplateResponse> getTemplates(Json domain, int limit, int page) = 0;
};

} // namespace velmora
