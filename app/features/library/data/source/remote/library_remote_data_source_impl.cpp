/*
 * Turns library requests into record searches and one record update on the research service, and
 * turns the JSON answers into typed results. Each method hands remoteCall a coroutine lambda that
 * builds its query, awaits the database client and converts the reply. Building and converting
 * happen inside that lambda, so a malformed domain or an unreadable reply is raised within the
 * same guarded call as a transport failure. Each lambda holds its own copies of the service
 * pointer and the arguments, so it uses nothing of the data source object.
 */
#include "features/library/data/source/remote/library_remote_data_source_impl.h"

#include "core/common/models/template_category_model.h"
#include "core/common/specifications/library_specifications.h"
#include "core/error/exceptions.h"
#include "core/error/remote_call.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

namespace velmora {

namespace {

// Shared by courses, templates and categories; guidelines sort by name instead.
const QString kNewestFirst = QStringLiteral("write_date desc");

// Lies in the unnamed namespace, so the category is private to this file. It must come before
// kSource, which hands it to every remoteCall here.
Q_LOGGING_CATEGORY(lcLibrary, "velmora.library")

const RemoteSource kSource{lcLibrary, "Library"};

// The caller's conditions, which must be a list; it is the caller's own and stays as it is.
Json conditionsOf(const Json& domain)
{
    // An empty list passes and simply adds no restriction. Anything that is not a list is refused
    // before a request is sent.
    if (!domain.is_array()) {
        throw FailureException(FailureKind::Unexpected, QStringLiteral("a domain is a list of conditions"));
    }
    return domain;
}

// The caller's conditions with one more, on a copy: the caller's list stays as it was.
Json withCondition(const Json& domain, Json condition)
{
    // With one condition on country_id.code and an added one on guideline_binary_content, the
    // result holds two, the caller's first.
    Json conditions = conditionsOf(domain);
    conditions.push_back(std::move(condition));
    return conditions;
}

} // namespace

QCoro::Task<CourseResponse> LibraryRemoteDataSourceImpl::getCourses(Json domain, int limit, int page)
{
    // The lambda is not mutable, so its captured domain is const: conditionsOf copies it into the
    // query instead of moving it out.
    return remoteCall(kSource, "getCourses",
                      [research = research_, domain = std::move(domain), limit, page]() -> QCoro::Task<CourseResponse> {
        RecordQuery query{.model = QStringLiteral("slide.channel"),
                          .domain = conditionsOf(domain),
                          .limit = limit,
                          .page = page,
                          .order = kNewestFirst,
                          .specification = courseSpecifications()};
        co_return CourseResponse::fromJson(co_await research->databaseClient().getRecords(std::move(query)));
    });
}

QCoro::Task<TemplateResponse> LibraryRemoteDataSourceImpl::getTemplates(Json domain, int limit, int page)
{
    return remoteCall(kSource, "getTemplates",
                      [research = research_, domain = std::move(domain), limit, page]() -> QCoro::Task<TemplateResponse> {
        // A template is listed only when it can be both previewed and downloaded.
        Json conditions = conditionsOf(domain);
        // Both conditions go onto the local copy. An empty domain thus becomes two conditions, and
        // a domain with one category condition becomes three.
        conditions.push_back(Json::array({"document_binary_content", "!=", false}));
        conditions.push_back(Json::array({"preview_doc_binary_content", "!=", false}));
        RecordQuery query{.model = QStringLiteral("research.template"),
                          .domain = std::move(conditions),
                          .limit = limit,
                          .page = page,
                          .order = kNewestFirst,
                          .specification = templateSpecifications()};
        co_return TemplateResponse::fromJson(co_await research->databaseClient().getRecords(std::move(query)));
    });
}

QCoro::Task<GuidelineResponse> LibraryRemoteDataSourceImpl::getGuidelines(Json domain, int limit, int page)
{
    return remoteCall(kSource, "getGuidelines",
                      [research = research_, domain = std::move(domain), limit, page]() -> QCoro::Task<GuidelineResponse> {
        // An institute is listed only when it has a guideline to download.
        RecordQuery query{.model = QStringLiteral("academic.institute"),
                          .domain = withCondition(domain, Json::array({"guideline_binary_content", "!=", false})),
                          .limit = limit,
                          .page = page,
                          .order = QStringLiteral("name desc"),
                          .specification = guideLineSpecifications()};
        co_return GuidelineResponse::fromJson(co_await research->databaseClient().getRecords(std::move(query)));
    });
}

QCoro::Task<std::vector<TemplateCategory>> LibraryRemoteDataSourceImpl::getTemplateCategories()
{
    return remoteCall(kSource, "getTemplateCategories", [research = research_]() -> QCoro::Task<std::vector<TemplateCategory>> {
        // A limit of 0 asks for all categories at once, so no page is named; page and domain keep
        // the defaults of RecordQuery.
        RecordQuery query{.model = QStringLiteral("research.template.category"),
                          .limit = 0,
                          .order = kNewestFirst,
                          .specification = templateCategorySpecifications()};
        const Json answer = co_await research->databaseClient().getRecords(std::move(query));
        // The shape is checked before "records" is looked up, because this read takes the list out
        // of the raw answer itself instead of going through a response type.
        json::expectMap(answer, "search answer");
        co_return json::listOf(json::required<json::List>(answer, "records"), TemplateCategoryModel::fromJson);
    });
}

QCoro::Task<qint64> LibraryRemoteDataSourceImpl::updateCourse(Json values, qint64 courseId)
{
    return remoteCall(kSource, "updateCourse", [research = research_, values = std::move(values), courseId]() -> QCoro::Task<qint64> {
        const Json saved = co_await research->databaseClient().updateRecord(courseId, values);
        // This check must come before front(), which is undefined on an empty array. A reply of []
        // throws here, while [{"id": 7}] goes on and yields 7; records after the first are
        // ignored.
        if (!saved.is_array() || saved.empty()) {
            throw FailureException(FailureKind::UnreadableReply, QStringLiteral("the server saved no course"));
        }
        json::expectMap(saved.front(), "saved course");
        co_return json::required<qint64>(saved.front(), "id");
    });
}

} // namespace velmora
