#pragma once

#include "core/common/entity/article.h"
#include "core/common/entity/project.h"
#include "core/common/response/project_articles_response.h"
#include "core/common/response/project_task_response.h"
#include "core/error/failure.h"
#include "core/utils/json.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace velmora {

// The project feature's data: the project and its papers from the box while they are fresh, tasks and
// every write from the server. Never throws: every result is a value or a Failure.
class ProjectRepository {
public:
    virtual ~ProjectRepository() = default;

    // The partner's project, none when the partner has none.
    virtual QCoro::Task<Result<std::optional<Project>>> getProject(qint64 partnerId, bool forceRemote) = 0;
    // The papers matching the domain; a limit of 0 asks for all of them.
    virtual QCoro::Task<Result<ProjectArticlesResponse>> getArticles(Json domain, bool forceRemote, int limit, int offset) = 0;
    // Every task matching the domain, from the server.
    virtual QCoro::Task<Result<ProjectTaskResponse>> getTasks(Json domain) = 0;
    // One paper of the project, read from the server as it is now; none when the project has no paper of
    // that id (any more).
    virtual QCoro::Task<Result<std::optional<Article>>> getArticle(qint64 articleId, qint64 projectId) = 0;

    // The writes succeed once the server has stored them; a write it declines is a failure.
    virtual QCoro::Task<Result<void>> createProject(Json data) = 0;
    virtual QCoro::Task<Result<void>> updateProject(qint64 id, Json data) = 0;
    virtual QCoro::Task<Result<void>> createTask(Json data) = 0;
    virtual QCoro::Task<Result<void>> updateTask(qint64 id, Json data) = 0;
    virtual QCoro::Task<Result<void>> markMilestoneComplete(qint64 id) = 0;
};

} // namespace velmora
