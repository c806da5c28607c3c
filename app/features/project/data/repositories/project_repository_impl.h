#pragma once

#include "features/project/domain/repositories/project_repository.h"

#include <memory>

namespace velmora {

class ProjectLocalDataSource;
class ProjectRemoteDataSource;

// The project and its papers go through the one cache-or-remote policy (slugs "project" and
// "articles"); tasks and writes go straight to the server.
class ProjectRepositoryImpl final : public ProjectRepository {
public:
    ProjectRepositoryImpl(std::shared_ptr<ProjectLocalDataSource> local, std::shared_ptr<ProjectRemoteDataSource> remote)
        : local_(std::move(local)), remote_(std::move(remote))
    {
    }

    // The project is asked for by the partner it belongs to. A project is cached; when the server says
    // the partner has none, the cached one goes (with its papers); a project of another id replaces the
    // cached one and its papers go.
    QCoro::Task<Result<std::optional<Project>>> getProject(qint64 partnerId, bool forceRemote) override;
    // The cached papers answer the query they were fetched with; a server answer replaces them. An empty
    // cached list is asked of the server again.
    QCoro::Task<Result<ProjectArticlesResponse>> getArticles(Json domain, bool forceRemote, int limit, int offset) override;
    QCoro::Task<Result<ProjectTaskResponse>> getTasks(Json domain) override;
    QCoro::Task<Result<std::optional<Article>>> getArticle(qint64 articleId, qint64 projectId) override;
    QCoro::Task<Result<void>> createProject(Json data) override;
    QCoro::Task<Result<void>> updateProject(qint64 id, Json data) override;
    QCoro::Task<Result<void>> createTask(Json data) override;
    QCoro::Task<Result<void>> updateTask(qint64 id, Json data) override;
    QCoro::Task<Result<void>> markMilestoneComplete(qint64 id) override;

private:
    std::shared_ptr<ProjectLocalDataSource> local_;
    std::shared_ptr<ProjectRemoteDataSource> remote_;
};

} // namespace velmora
