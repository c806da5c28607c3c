#include "features/library/data/repositories/library_repository_impl.h"

#include "core/common/models/course_model.h"
#include "core/common/models/template_model.h"
#include "core/data/fetch_data.h"
#include "features/library/data/source/local/library_local_data_source_impl.h"
#include "features/library/data/source/remote/library_remote_data_source.h"

#include <algorithm>

namespace velmora {

namespace {

const QString kCourses = LibraryLocalDataSource::kCoursesKey;
const QString kTemplates = LibraryLocalDataSource::kTemplatesKey;

// A paged read as the cache knows it; "offset" is the page number, so the cache answers only a
// repetition of the last page read.
Json pageQuery(const Json& domain, int page, int limit)
{
    return Json{{"domain", domain}, {"offset", page}, {"limit", limit}};
}

// The server's page, after noting the list cached at that moment: the page is merged into it.
template <class Page, class Record, class Load, class Fetch>
QCoro::Task<Page> fetchIntoCache(Load load, Fetch fetch, std::shared_ptr<std::vector<Record>> cached)
{
    *cached = co_await load();
    co_return co_await fetch();
}

// The server writes its dates as "yyyy-MM-dd HH:mm:ss", so the greater text is the newer date.
void newestFirst(std::vector<Course>& courses)
{
    std::stable_sort(courses.begin(), courses.end(),
                     [](const Course& a, const Course& b) { return a.writeDate > b.writeDate; });
}

} // namespace

QCoro::Task<Result<CourseResponse>> LibraryRepositoryImpl::getCourses(Json domain, bool forceRemote, int limit, int page)
{
    auto cached = std::make_shared<std::vector<Course>>();
    FetchDataRequest<CourseResponse> request{
        .slug = kCourses,
        .localDataSource = local_,
        .query = pageQuery(domain, page, limit),
        .force = forceRemote,
        .remoteFetch =
            [local = local_, remote = remote_, domain, limit, page, cached] {
                return fetchIntoCache<CourseResponse>([local] { return local->loadCourses(); },
                                                      [remote, domain, limit, page] { return remote->getCourses(domain, limit, page); },
                                                      cached);
            },
        .cachedKeys = {kCourses},
        .localRead = [](BoxValues& values) -> std::optional<CourseResponse> {
            const auto stored = values.find(kCourses);
            if (stored == values.end()) {
                return std::nullopt;
            }
            CourseResponse response;
            response.courses = json::listOf(stored->second, CourseModel::fromJson);
            newestFirst(response.courses);
            response.length = static_cast<qint64>(response.courses.size());
            return response;
        },
        .localSave =
            [cached](const CourseResponse& fresh, BoxBatch& batch) {
                LibraryLocalDataSourceImpl::mergeCourses(batch, *cached, fresh.courses);
            },
    };
    co_return co_await fetchData(std::move(request));
}

QCoro::Task<Result<TemplateResponse>> LibraryRepositoryImpl::getTemplates(Json domain, int limit, int page)
{
    auto cached = std::make_shared<std::vector<Template>>();
    FetchDataRequest<TemplateResponse> request{
        .slug = kTemplates,
        .localDataSource = local_,
        .query = pageQuery(domain, page, limit),
        // The template list is always the server's; its pages are cached all the same.
        .force = true,
        .remoteFetch =
            [local = local_, remote = remote_, domain, limit, page, cached] {
                return fetchIntoCache<TemplateResponse>([local] { return local->loadTemplates(); },
                                                        [remote, domain, limit, page] { return remote->getTemplates(domain, limit, page); },
                                                        cached);
            },
        .cachedKeys = {kTemplates},
        .localRead = [](BoxValues& values) -> std::optional<TemplateResponse> {
            const auto stored = values.find(kTemplates);
            if (stored == values.end()) {
                return std::nullopt;
            }
            TemplateResponse response;
            response.templates = json::listOf(stored->second, TemplateModel::fromJson);
            response.length = static_cast<qint64>(response.templates.size());
            return response;
        },
        .localSave =
            [cached](const TemplateResponse& fresh, BoxBatch& batch) {
                LibraryLocalDataSourceImpl::mergeTemplates(batch, *cached, fresh.templates);
            },
    };
    co_return co_await fetchData(std::move(request));
}

} // namespace velmora
