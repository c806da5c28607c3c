/*
 * Turns project reads and writes into requests on the research service's database client and hands
 * back parsed entities. Each public method builds its query or parameter map, and the request runs
 * inside remoteCall with kSource and the operation's name. The three reads go through getRecords
 * and differ in model, filter, order and specification. The five writes share the private write
 * method, which posts to a route and checks the verdict.
 */
#include "features/project/data/source/remote/project_remote_data_source_impl.h"

#include "core/common/models/project_model.h"
#include "core/common/specifications/project_specifications.h"
#include "core/error/exceptions.h"
#include "core/error/remote_call.h"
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

// The macro defines lcProject as a function, so it has to stand before kSource, which refers to
// it.
Q_LOGGING_CATEGORY(lcProject, "velmora.project")

const RemoteSource kSource{lcProject, "Project"};

} // namespace

QCoro::Task<std::optional<Project>> ProjectRemoteDataSourceImpl::getProject(qint64 partnerId)
{
    // The closure copies the shared service pointer instead of capturing this, so a read suspended
    // at co_await does not reach back into the data source object.
    return remoteCall(kSource, "getProject", [research = research_, partnerId]() -> QCoro::Task<std::optional<Project>> {
        // Newest-first order with a limit of 1 makes the server pick the project: of three
        // projects, the answer carries just the last one written.
        RecordQuery query{.model = QStringLiteral("project.project"),
                          .domain = Json::array({Json::array({"partner_id", "=", partnerId})}),
                          .limit = 1,
                          .page = 0,
                          .order = QStringLiteral("write_date desc"),
                          .specification = projectSpecification()};
        const Json answer = co_await research->databaseClient().getRecords(std::move(query));
        json::expectMap(answer, "search answer");
        const Json records = json::required<json::List>(answer, "records");
        // An empty list is a valid answer and becomes none; the check also keeps front() from
        // being called on an empty list.
        if (records.empty()) {
            co_return std::nullopt;
        }
        co_return ProjectModel::fromJson(records.front());
    });
}

QCoro::Task<ProjectArticlesResponse> ProjectRemoteDataSourceImpl::getArticles(Json domain, int limit, int page)
{
    // The closure is mutable because its body moves the captured domain into the query; in a const
    // closure std::move would quietly copy it.
    return remoteCall(kSource, "getArticles",
                      [research = research_, domain = std::move(domain), limit,
                       page]() mutable -> QCoro::Task<ProjectArticlesResponse> {
        RecordQuery query{.model = QStringLiteral("project.article"),
                          .domain = std::move(domain),
                          .limit = limit,
                          .page = page,
                          .order = QString(),
                          .specification = projectArticlesSpecification()};
        co_return ProjectArticlesResponse::fromJson(co_await research->databaseClient().getRecords(std::move(query)));
    });
}

QCoro::Task<ProjectTaskResponse> ProjectRemoteDataSourceImpl::getTasks(Json domain)
{
    return remoteCall(kSource, "getTasks",
                      [research = research_, domain = std::move(domain)]() mutable -> QCoro::Task<ProjectTaskResponse> {
        RecordQuery query{.model = QStringLiteral("project.task"),
                          .domain = std::move(domain),
                          .limit = 0,
                          .page = 0,
                          .order = QStringLiteral("write_date desc"),
                          .specification = projectTaskSpecification()};
        co_return ProjectTaskResponse::fromJson(co_await research->databaseClient().getRecords(std::move(query)));
    });
}

QCoro::Task<> ProjectRemoteDataSourceImpl::createProject(Json data)
{
    // The fields travel nested under "data": {"name": "A"} is posted as {"data": {"name": "A"}}.
    return write("createProject", kCreateProject, Json{{"data", std::move(data)}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::updateProject(qint64 id, Json data)
{
    // The id sits beside the fields, not among them: id 7 with {"name": "A"} posts {"id": 7,
    // "data": {"name": "A"}}.
    return write("updateProject", kUpdateProject, Json{{"id", id}, {"data", std::move(data)}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::createTask(Json data)
{
    return write("createTask", kCreateTask, Json{{"data", std::move(data)}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::updateTask(qint64 id, Json data)
{
    return write("updateTask", kUpdateTask, Json{{"id", id}, {"data", std::move(data)}});
}

QCoro::Task<> ProjectRemoteDataSourceImpl::markMilestoneComplete(qint64 id)
{
    return write("markMilestoneComplete", kMarkMilestoneComplete, Json{{"id", id}});
}

// The operation is a bare pointer, so callers must pass text that outlives the request, as the
// string literals above do. Route and params are taken by value and moved into the closure, so the
// request does not depend on the caller's own variables while it waits.
QCoro::Task<> ProjectRemoteDataSourceImpl::write(const char* operation, QString route, Json params)
{
    return remoteCall(kSource, operation,
                      [research = research_, route = std::move(route), params = std::move(params)]() mutable -> QCoro::Task<> {
        const Json answer = co_await research->databaseClient().post(std::move(route), ApiParams(params));
        json::expectMap(answer, "write answer");
        if (!json::required<bool>(answer, "data")) {
            // The server declined without saying why: the screen shows its general sentence.
            throw ServerException(FailureKind::ServerRefusal, QString());
        }
    });
}

} // namespace velmora
