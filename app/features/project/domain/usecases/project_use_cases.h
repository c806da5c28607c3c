/*
 * Wraps repository calls as use case objects that take one parameter struct each. A call unpacks
 * its struct, moves any JSON onward and returns the repository's task directly, without awaiting
 * it, so values and failures pass through unchanged. The shared base ProjectUseCase holds the
 * repository pointer, and the use cases inherit its constructor.
 */
#pragma once

// The project feature's operations, one use case each, between ProjectBloc and the repository.

#include "core/common/usecase/usecase.h"
#include "features/project/domain/repositories/project_repository.h"

#include <memory>

namespace velmora {

struct CreateProjectParams {
    Json data;
};
// The id names the project and data holds its changed fields; the id defaults to 0, so callers
// have to set it.
struct UpdateProjectParams {
    qint64 id = 0;
    Json data;
};
struct GetProjectParams {
    qint64 partnerId = 0;
    bool forceRemote = false;
};
// Tasks always come whole from the server: offset and limit are not passed on.
struct GetProjectTasksParams {
    // Starting as an array lets an unset domain reach the repository as an empty array rather than
    // as a null value.
    Json domain = Json::array();
    int offset = 0;
    int limit = 0;
    bool forceRemote = false;
};
struct UpdateProjectTaskParams {
    qint64 id = 0;
    Json data;
};
struct CreateProjectTaskParams {
    Json data;
};
struct MarkMilestoneCompleteParams {
    qint64 id = 0;
};
// Every paper of the project is asked for at once: the limit is not passed on.
struct GetArticlesParams {
    Json domain = Json::array();
    int offset = 0;
    int limit = 0;
    bool forceRemote = false;
};

// The repository every project use case forwards to.
class ProjectUseCase {
public:
    explicit ProjectUseCase(std::shared_ptr<ProjectRepository> repository) : repository_(std::move(repository)) {}

protected:
    // Shared ownership lets several use cases work on one repository and keeps it alive as long as
    // one of them exists.
    std::shared_ptr<ProjectRepository> repository_;
};

// ProjectUseCase is a private base here, as in the other use cases: it supplies the repository and
// constructor, while outside code sees just the UseCase interface.
class CreateProject final : public UseCase<CreateProjectParams, void>, ProjectUseCase {
public:
    using ProjectUseCase::ProjectUseCase;
    QCoro::Task<Result<void>> call(CreateProjectParams params) override { return repository_->createProject(std::move(params.data)); }
};

class UpdateProject final : public UseCase<UpdateProjectParams, void>, ProjectUseCase {
public:
    using ProjectUseCase::ProjectUseCase;
    QCoro::Task<Result<void>> call(UpdateProjectParams params) override
    {
        return repository_->updateProject(params.id, std::move(params.data));
    }
};

// The optional inside the Result separates two outcomes: a partner without a project is a success
// holding none, while a failed read is a Failure.
class GetProject final : public UseCase<GetProjectParams, std::optional<Project>>, ProjectUseCase {
public:
    using ProjectUseCase::ProjectUseCase;
    QCoro::Task<Result<std::optional<Project>>> call(GetProjectParams params) override
    {
        return repository_->getProject(params.partnerId, params.forceRemote);
    }
};

class GetProjectTasks final : public UseCase<GetProjectTasksParams, ProjectTaskResponse>, ProjectUseCase {
public:
    using ProjectUseCase::ProjectUseCase;
    QCoro::Task<Result<ProjectTaskResponse>> call(GetProjectTasksParams params) override
    {
        // forceRemote is not passed on either, since getTasks reads from the server in any case.
        return repository_->getTasks(std::move(params.domain));
    }
};

class UpdateProjectTask final : public UseCase<UpdateProjectTaskParams, void>, ProjectUseCase {
public:
    using ProjectUseCase::ProjectUseCase;
    QCoro::Task<Result<void>> call(UpdateProjectTaskParams params) override
    {
        return repository_->updateTask(params.id, std::move(params.data));
    }
};

class CreateProjectTask final : public UseCase<CreateProjectTaskParams, void>, ProjectUseCase {
public:
    using ProjectUseCase::ProjectUseCase;
    QCoro::Task<Result<void>> call(CreateProjectTaskParams params) override { return repository_->createTask(std::move(params.data)); }
};

class MarkMilestoneComplete final : public UseCase<MarkMilestoneCompleteParams, void>, ProjectUseCase {
public:
    using ProjectUseCase::ProjectUseCase;
    QCoro::Task<Result<void>> call(MarkMilestoneCompleteParams params) override
    {
        return repository_->markMilestoneComplete(params.id);
    }
};

class GetArticles final : public UseCase<GetArticlesParams, ProjectArticlesResponse>, ProjectUseCase {
public:
    using ProjectUseCase::ProjectUseCase;
    QCoro::Task<Result<ProjectArticlesResponse>> call(GetArticlesParams params) override
    {
        // The repository takes the limit before the offset, and both are int, so swapping them
        // would still compile. The literal 0 asks for all papers: offset 20 and limit 10 arrive as
        // limit 0 and offset 20.
        return repository_->getArticles(std::move(params.domain), params.forceRemote, 0, params.offset);
    }
};

} // namespace velmora
