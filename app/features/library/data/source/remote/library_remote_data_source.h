#pragma once

#include "core/common/entity/template_category.h"
#include "core/common/response/course_response.h"
#include "core/common/response/guideline_response.h"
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
    // One page of the institutes matching the domain (a country's, say) that have a guideline
    // document, by name from Z to A.
    virtual QCoro::Task<GuidelineResponse> getGuidelines(Json domain, int limit, int page) = 0;
    // Every template category, most recently written first.
    virtual QCoro::Task<std::vector<TemplateCategory>> getTemplateCategories() = 0;
    // Saves the values on the course and returns the id of the course the server saved; the server
    // lets a person link or unlink only their own partner in a course's marks.
    virtual QCoro::Task<qint64> updateCourse(Json values, qint64 courseId) = 0;
};

} // namespace velmora
