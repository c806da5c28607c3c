#include "features/library/data/source/remote/library_remote_data_source_impl.h"

#include "core/common/specifications/library_specifications.h"
#include "core/error/exceptions.h"
#include "core/error/remote_call.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"

namespace velmora {

namespace {

const QString kNewestFirst = QStringLiteral("write_date desc");

Q_LOGGING_CATEGORY(lcLibrary, "velmora.library")

const RemoteSource kSource{lcLibrary, "Library"};

// The caller's conditions, which must be a list; it is the caller's own and stays as it is.
Json conditionsOf(const Json& domain)
{
    if (!domain.is_array()) {
        throw FailureException(FailureKind::Unexpected, QStringLiteral("a domain is a list of conditions"));
    }
    return domain;
}

} // namespace

QCoro::Task<CourseResponse> LibraryRemoteDataSourceImpl::getCourses(Json domain, int limit, int page)
{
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

} // namespace velmora
