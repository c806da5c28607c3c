#include "features/project/data/source/remote/project_remote_data_source_impl.h"

#include "core/common/models/project_model.h"
#include "core/common/specifications/project_specifications.h"
#include "core/error/exceptions.h"
#include "core/services/research/api/database_client.h"
#include "core/services/research/research_service.h"
#include "core/utils/json_reading.h"

namespace velmora {

namespace {

// The server's project API, under "/api/".
const QString kCreateProject = QStringLiteral("project/project-create");
const QString kUpdateProject = QStringLiteral("project/project-update");
const QString kCreateTask = QStringLiteral("project/task-create");
const QString kUpdateTask = QStringLiteral("project/task-update");
const QString kMarkMilestoneComplete = QStringLiteral("project/mark-milestone-complete");

// Every error of a call, as the one exception remote data sources throw.
[[noreturn]] void rethrowAsServerException()
{
    throw ServerException(failureFrom(std::current_exception()));
}

} // namespace

QCoro::Task<std::optional<Project>> ProjectRemoteDataSourceImpl::getProject(qint64 partnerId)
{
    try {
        RecordQuery query{.model = QStringLiteral("project.project"),
                          .domain = Json::array({Json::array({"partner_id", "=", partnerId})}),
                          .limit = 1,
                          .page = 0,
                          .order = QStringLiteral("write_date desc"),
                          .specification = projectSpecification()};
        const Json answer = co_await research_->databaseClient().getRecords(std::move(query));
        json::expectMap(answer, "search answer");
        const Json records = json::required<json::List>(answer, "records");
        if (records.empty()) {
            co_return std::nullopt;
        }
        co_return ProjectModel::fromJson(records.front());
    } catch (...) {
        rethrowAsServerException();
    }
}

QCoro::Task<ProjectArticlesResponse> ProjectRemoteDataSourceImpl::getArticles(Json domain, int limit, int page)
{
    try {
        RecordQuery query{.model = QStringLiteral("project.article"),
                          .domain = std::move(domain),
                          .limit = limit,
                          .page = page,
                          .order = QString(),
                          .specification = projectArticlesSpecification()};
        co_return ProjectArticlesResponse::fromJson(co_await research_->databaseClient().getRecords(std::move(query)));
    } catch (...) {
        rethrowAsServerException();
    }
}

QCoro::Task<ProjectTaskResponse> ProjectRemoteDataSourceImpl::getTasks(Json domain)
{
    try {
        RecordQuery query{.model = QStringLiteral("project.task"),
                          .domain = std::move(domain),
                          .limit = 0,
                          .page = 0,
                          .order = QStringLiteral("write_date desc"),
                          .specification = projectTaskSpecification()};
        co_return ProjectTaskResponse::fromJson(co_await research_->databaseClient().getRecords(std::move(query)));
    } catch (...) {
        rethrowAsServerException();
    }
}

QCoro::Task<> ProjectRemoteDataSourceImpl::createProject(Json data)
{
    return write(kCreateProject, Json{{"data", std::move(data)}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::updateProject(qint64 id, Json data)
{
    return write(kUpdateProject, Json{{"id", id}, {"data", std::move(data)}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::createTask(Json data)
{
    return write(kCreateTask, Json{{"data", std::move(data)}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::updateTask(qint64 id, Json data)
{
    return write(kUpdateTask, Json{{"id", id}, {"data", std::move(data)}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::markMilestoneComplete(qint64 id)
{
    return write(kMarkMilestoneComplete, Json{{"id", id}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::write(QString route, Json params)
{
    bool stored = false;
    try {
        const Json answer = co_await research_->databaseClient().post(std::move(route), ApiParams(params));
        json::expectMap(answer, "write answer");
        stored = json::required<bool>(answer, "data");
    } catch (...) {
        rethrowAsServerException();
    }
    if (!stored) {
        // The server declined without saying why: the screen shows its general sentence.
        throw ServerException(FailureKind::ServerRefusal, QString());
    }
}

} // namespace velmora
