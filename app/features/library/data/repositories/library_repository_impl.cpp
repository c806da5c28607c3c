/*
 * Reads the library's lists through fetchData, handing it a request that can ask the server, read
 * the cache and save the answer. Each getter fills a ListRead with its list's keys, query and
 * functions; readPage or readAll runs it through readList and turns the result into the caller's
 * type. A server answer is merged into the cached list, while its ids are kept apart in the
 * server's order, so that cachedAnswer can rebuild that one answer from the larger list.
 * updateCourse goes to the server without touching the cache.
 */
#include "features/library/data/repositories/library_repository_impl.h"

#include "core/common/models/course_model.h"
#include "core/common/models/guideline_model.h"
#include "core/common/models/template_category_model.h"
#include "core/common/models/template_model.h"
#include "core/data/fetch_data.h"
#include "core/error/result_of.h"
#include "features/library/data/source/local/library_local_data_source_impl.h"
#include "features/library/data/source/remote/library_remote_data_source.h"

#include <functional>
#include <map>

namespace velmora {

namespace {

using Local = LibraryLocalDataSource;

// A paged read as the cache knows it; "offset" is the page number, so the cache answers only a
// repetition of the last page read.
Json pageQuery(const Json& domain, int page, int limit)
{
    // Each inner pair starts with a string, so the JSON library builds an object and not an array.
    // Page 2 with a limit of 20 gives offset 2, not 40.
    return Json{{"domain", domain}, {"offset", page}, {"limit", limit}};
}

// What one read of a list answers: the records and the server's count of every matching one.
template <class Record>
struct ListAnswer {
    qint64 length = 0;
    std::vector<Record> records;
};

// How one of the library's lists is read and cached.
template <class Record>
struct ListRead {
    QString slug; // names the query's keys
    QString key;  // where the records are cached
    Json query;
    bool force = false;
    std::function<QCoro::Task<std::vector<Record>>()> loadCached;
    std::function<QCoro::Task<ListAnswer<Record>>()> fetch;
    Record (*fromJson)(const Json&);
    // Takes the cached records first and the fresh ones second: for an id in both, the form from
    // the second list is stored.
    void (*merge)(BoxBatch&, const std::vector<Record>&, const std::vector<Record>&);
};

// The member pointer tells which field of the page holds its records, so one template serves
// courses, guidelines and templates. The task is taken by value and so lives in the coroutine's
// frame while it is awaited.
template <class Page, class Record>
QCoro::Task<ListAnswer<Record>> answerOfPage(QCoro::Task<Page> page, std::vector<Record> Page::*records)
{
    Page read = co_await std::move(page);
    co_return ListAnswer<Record>{read.length, std::move(read.*records)};
}

template <class Record>
QCoro::Task<ListAnswer<Record>> answerOfAll(QCoro::Task<std::vector<Record>> all)
{
    std::vector<Record> records = co_await std::move(all);
    // Counted before the move below empties the vector; without paging, the number of records is
    // the full count.
    const auto length = static_cast<qint64>(records.size());
    co_return ListAnswer<Record>{length, std::move(records)};
}

// The server's answer, after noting the list cached at that moment: the answer is merged into it.
template <class Record>
QCoro::Task<ListAnswer<Record>> fetchIntoCache(std::function<QCoro::Task<std::vector<Record>>()> loadCached,
                                               std::function<QCoro::Task<ListAnswer<Record>>()> fetch,
                                               std::shared_ptr<std::vector<Record>> cached)
{
    *cached = co_await loadCached();
    // Both functions are parameters by value, because the lambda that started this coroutine may
    // be gone when it resumes here.
    co_return co_await fetch();
}

template <class Record>
std::vector<qint64> idsOf(const std::vector<Record>& records)
{
    std::vector<qint64> ids;
    ids.reserve(records.size());
    for (const Record& record : records) {
        ids.push_back(record.id);
    }
    return ids;
}

// The records the slug's last server answer held, in its order, as the box holds them now (a record
// removed since is left out); none when no answer was kept.
template <class Record>
std::optional<ListAnswer<Record>> cachedAnswer(const BoxValues& values, const QString& slug, const QString& key,
                                               Record (*fromJson)(const Json&))
{
    const auto ids = LibraryLocalDataSourceImpl::answerIn(values, slug);
    const auto stored = values.find(key);
    // Both are needed: the ids give selection and order, the list gives the contents. A kept but
    // empty id list is no miss; it yields an empty answer.
    if (!ids || stored == values.end()) {
        return std::nullopt;
    }
    std::map<qint64, Record> byId;
    for (Record& record : json::listOf(stored->second, fromJson)) {
        const qint64 id = record.id;
        byId.insert_or_assign(id, std::move(record));
    }
    ListAnswer<Record> answer;
    for (const qint64 id : *ids) {
        // With kept ids 7, 5, 9 and a box that now holds 9 and 7, the answer is 7, 9. The record
        // is copied, so an id that comes twice still finds it whole.
        if (const auto found = byId.find(id); found != byId.end()) {
            answer.records.push_back(found->second);
        }
    }
    answer.length = static_cast<qint64>(answer.records.size());
    return answer;
}

template <class Record>
QCoro::Task<Result<ListAnswer<Record>>> readList(std::shared_ptr<Local> local, ListRead<Record> read)
{
    // Shared by two lambdas of the request: remoteFetch fills it with the list cached before the
    // fetch, and localSave merges into it. If localSave ran without remoteFetch before it, the
    // merge would start from an empty list and the stored one would shrink to the fresh records.
    auto cached = std::make_shared<std::vector<Record>>();
    FetchDataRequest<ListAnswer<Record>> request{
        .slug = read.slug,
        .localDataSource = local,
        .query = std::move(read.query),
        .force = read.force,
        .remoteFetch = [loadCached = read.loadCached, fetch = read.fetch,
                        cached] { return fetchIntoCache<Record>(loadCached, fetch, cached); },
        .cachedKeys = {read.key, Local::answerKey(read.slug)},
        .localRead = [slug = read.slug, key = read.key, fromJson = read.fromJson](BoxValues& values) {
            return cachedAnswer<Record>(values, slug, key, fromJson);
        },
        .localSave =
            [slug = read.slug, merge = read.merge, cached](const ListAnswer<Record>& fresh, BoxBatch& batch) {
                merge(batch, *cached, fresh.records);
                // Goes into the same batch as the list, with the fresh ids only: the merged list
                // also holds records from other queries.
                LibraryLocalDataSourceImpl::keepAnswer(batch, slug, idsOf(fresh.records));
            },
    };
    co_return co_await fetchData(std::move(request));
}

template <class Page, class Record>
QCoro::Task<Result<Page>> readPage(std::shared_ptr<Local> local, ListRead<Record> read, std::vector<Record> Page::*records)
{
    auto answer = co_await readList(std::move(local), std::move(read));
    if (!answer) {
        co_return std::unexpected(std::move(answer.error()));
    }
    Page page;
    page.length = answer->length;
    page.*records = std::move(answer->records);
    co_return page;
}

// For lists without paging: the answer's length is dropped, since the vector carries its own size.
template <class Record>
QCoro::Task<Result<std::vector<Record>>> readAll(std::shared_ptr<Local> local, ListRead<Record> read)
{
    auto answer = co_await readList(std::move(local), std::move(read));
    if (!answer) {
        co_return std::unexpected(std::move(answer.error()));
    }
    co_return std::move(answer->records);
}

} // namespace

QCoro::Task<Result<CourseResponse>> LibraryRepositoryImpl::getCourses(Json domain, bool forceRemote, int limit, int page)
{
    // The functions capture copies of the shared pointers and the domain, not this, so the
    // coroutine needs nothing from the repository once it has started. The domain is copied into
    // the query because the fetch needs it too.
    ListRead<Course> read{
        .slug = Local::kCoursesKey,
        .key = Local::kCoursesKey,
        .query = pageQuery(domain, page, limit),
        .force = forceRemote,
        .loadCached = [local = local_] { return local->loadCourses(); },
        .fetch = [remote = remote_, domain, limit, page] {
            return answerOfPage(remote->getCourses(domain, limit, page), &CourseResponse::courses);
        },
        .fromJson = &CourseModel::fromJson,
        .merge = &LibraryLocalDataSourceImpl::mergeCourses,
    };
    return readPage(local_, std::move(read), &CourseResponse::courses);
}

QCoro::Task<Result<GuidelineResponse>> LibraryRepositoryImpl::getGuidelines(Json domain, bool forceRemote, int limit, int page)
{
    ListRead<Guideline> read{
        .slug = Local::kGuidelinesKey,
        .key = Local::kGuidelinesKey,
        .query = pageQuery(domain, page, limit),
        .force = forceRemote,
        .loadCached = [local = local_] { return local->loadGuidelines(); },
        .fetch = [remote = remote_, domain, limit, page] {
            return answerOfPage(remote->getGuidelines(domain, limit, page), &GuidelineResponse::guidelines);
        },
        .fromJson = &GuidelineModel::fromJson,
        .merge = &LibraryLocalDataSourceImpl::mergeGuidelines,
    };
    return readPage(local_, std::move(read), &GuidelineResponse::guidelines);
}

QCoro::Task<Result<TemplateResponse>> LibraryRepositoryImpl::getTemplates(Json domain, int limit, int page)
{
    ListRead<Template> read{
        .slug = Local::kTemplatesKey,
        .key = Local::kTemplatesKey,
        .query = pageQuery(domain, page, limit),
        // The template list is always the server's; its pages are cached all the same.
        .force = true,
        .loadCached = [local = local_] { return local->loadTemplates(); },
        .fetch = [remote = remote_, domain, limit, page] {
            return answerOfPage(remote->getTemplates(domain, limit, page), &TemplateResponse::templates);
        },
        .fromJson = &TemplateModel::fromJson,
        .merge = &LibraryLocalDataSourceImpl::mergeTemplates,
    };
    return readPage(local_, std::move(read), &TemplateResponse::templates);
}

QCoro::Task<Result<std::vector<TemplateCategory>>> LibraryRepositoryImpl::getTemplateCategories(bool forceRemote)
{
    // The one list whose slug and data key differ: the slug names the query and answer keys, the
    // key holds the records. The query is the same empty object each time, so it does not tell two
    // reads apart.
    ListRead<TemplateCategory> read{
        .slug = Local::kTemplateCategoriesSlug,
        .key = Local::kTemplateCategoriesKey,
        .query = Json::object(),
        .force = forceRemote,
        .loadCached = [local = local_] { return local->loadTemplateCategories(); },
        .fetch = [remote = remote_] { return answerOfAll(remote->getTemplateCategories()); },
        .fromJson = &TemplateCategoryModel::fromJson,
        .merge = &LibraryLocalDataSourceImpl::mergeTemplateCategories,
    };
    return readAll(local_, std::move(read));
}

QCoro::Task<Result<qint64>> LibraryRepositoryImpl::updateCourse(Json values, qint64 courseId)
{
    // The cached course stays as it was; the change reaches it through a later read, such as the
    // one LibraryDBSyncService starts on a slide.channel/write notice.
    return resultOf([remote = remote_, values = std::move(values), courseId] { return remote->updateCourse(values, courseId); });
}

} // namespace velmora
