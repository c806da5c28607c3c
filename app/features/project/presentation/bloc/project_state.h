#pragma once

#include "core/common/entity/article.h"
#include "core/common/entity/project.h"
#include "core/common/entity/project_task.h"
#include "core/error/failure.h"
#include "core/state/state_holder.h"
#include "core/state/state_with.h"

#include <optional>
#include <vector>

namespace velmora {

// The states of ProjectBloc: one family of three per operation. A screen reacts only to the states of
// the operations it started; every emit reaches every listener.
class ProjectState : public StateBase {};

// Before the first event, and again after sign-out.
class ProjectInitial final : public ProjectState {};

// A failed operation: the failure, whose text the screen picks by its kind.
class ProjectFailureState : public ProjectState {
public:
    explicit ProjectFailureState(Failure failure) : failure(std::move(failure)) {}
    const Failure failure;
};

class ProjectCreateLoading final : public ProjectState {};
class ProjectCreateSuccess final : public ProjectState {};
class ProjectCreateFailure final : public ProjectFailureState {
    using ProjectFailureState::ProjectFailureState;
};

class ProjectUpdateLoading final : public ProjectState {};
class ProjectUpdateSuccess final : public ProjectState {};
class ProjectUpdateFailure final : public ProjectFailureState {
    using ProjectFailureState::ProjectFailureState;
};

// What the project states carry: what an operation was asked for, and with it what it answered.
struct ProjectAnswer {
    std::optional<Project> project; // none: the partner has no project
};
struct ProjectTasksRequest {
    qint64 milestoneId;
};
struct ProjectTasksAnswer : ProjectTasksRequest {
    std::vector<ProjectTask> tasks;
};
struct ProjectTaskId {
    qint64 id;
};
struct ProjectArticlesAnswer {
    std::vector<Article> articles;
};

class ProjectGetLoading final : public ProjectState {};
class ProjectGetSuccess final : public StateWith<ProjectState, ProjectAnswer> {
    using StateWith::StateWith;
};
class ProjectGetFailure final : public ProjectFailureState {
    using ProjectFailureState::ProjectFailureState;
};

// The task states name the milestone whose tasks were asked for.
class ProjectGetTasksLoading final : public StateWith<ProjectState, ProjectTasksRequest> {
    using StateWith::StateWith;
};
class ProjectGetTasksSuccess final : public StateWith<ProjectState, ProjectTasksAnswer> {
    using StateWith::StateWith;
};
class ProjectGetTasksFailure final : public FailureWith<ProjectFailureState, ProjectTasksRequest> {
    using FailureWith::FailureWith;
};

// The task update states name the task, so the board can undo the one check box concerned.
class ProjectTaskUpdateLoading final : public ProjectState {};
class ProjectTaskUpdateSuccess final : public StateWith<ProjectState, ProjectTaskId> {
    using StateWith::StateWith;
};
class ProjectTaskUpdateFailure final : public FailureWith<ProjectFailureState, ProjectTaskId> {
    using FailureWith::FailureWith;
};

class ProjectTaskCreateLoading final : public ProjectState {};
class ProjectTaskCreateSuccess final : public ProjectState {};
class ProjectTaskCreateFailure final : public ProjectFailureState {
    using ProjectFailureState::ProjectFailureState;
};

class ProjectMilestoneCompleteLoading final : public ProjectState {};
class ProjectMilestoneCompleteSuccess final : public ProjectState {};
class ProjectMilestoneCompleteFailure final : public ProjectFailureState {
    using ProjectFailureState::ProjectFailureState;
};

class ProjectGetArticlesLoading final : public ProjectState {};
class ProjectGetArticlesSuccess final : public StateWith<ProjectState, ProjectArticlesAnswer> {
    using StateWith::StateWith;
};
class ProjectGetArticlesFailure final : public ProjectFailureState {
    using ProjectFailureState::ProjectFailureState;
};

} // namespace velmora
