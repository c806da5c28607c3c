#pragma once

#include "core/common/entity/article.h"
#include "core/common/entity/project.h"
#include "core/common/entity/project_task.h"
#include "core/error/failure.h"
#include "core/state/state_holder.h"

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

class ProjectGetLoading final : public ProjectState {};
class ProjectGetSuccess final : public ProjectState {
public:
    explicit ProjectGetSuccess(std::optional<Project> project) : project(std::move(project)) {}
    const std::optional<Project> project; // none: the partner has no project
};
class ProjectGetFailure final : public ProjectFailureState {
    using ProjectFailureState::ProjectFailureState;
};

// The task states name the milestone whose tasks were asked for.
class ProjectGetTasksLoading final : public ProjectState {
public:
    explicit ProjectGetTasksLoading(qint64 milestoneId) : milestoneId(milestoneId) {}
    const qint64 milestoneId;
};
class ProjectGetTasksSuccess final : public ProjectState {
public:
    ProjectGetTasksSuccess(qint64 milestoneId, std::vector<ProjectTask> tasks) : milestoneId(milestoneId), tasks(std::move(tasks)) {}
    const qint64 milestoneId;
    const std::vector<ProjectTask> tasks;
};
class ProjectGetTasksFailure final : public ProjectFailureState {
public:
    ProjectGetTasksFailure(qint64 milestoneId, Failure failure) : ProjectFailureState(std::move(failure)), milestoneId(milestoneId) {}
    const qint64 milestoneId;
};

// The task update states name the task, so the board can undo the one check box concerned.
class ProjectTaskUpdateLoading final : public ProjectState {};
class ProjectTaskUpdateSuccess final : public ProjectState {
public:
    explicit ProjectTaskUpdateSuccess(qint64 id) : id(id) {}
    const qint64 id;
};
class ProjectTaskUpdateFailure final : public ProjectFailureState {
public:
    ProjectTaskUpdateFailure(qint64 id, Failure failure) : ProjectFailureState(std::move(failure)), id(id) {}
    const qint64 id;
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
class ProjectGetArticlesSuccess final : public ProjectState {
public:
    explicit ProjectGetArticlesSuccess(std::vector<Article> articles) : articles(std::move(articles)) {}
    const std::vector<Article> articles;
};
class ProjectGetArticlesFailure final : public ProjectFailureState {
    using ProjectFailureState::ProjectFailureState;
};

} // namespace velmora
