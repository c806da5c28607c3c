#include "features/project/presentation/bloc/project_bloc.h"

#include "core/common/cubits/app_user_cubit.h"

namespace velmora {

namespace {

template <class S, class... Args>
ProjectBloc::StatePtr newState(Args&&... args)
{
    return std::make_shared<const S>(std::forward<Args>(args)...);
}

// The Success state when the operation succeeded, else the Failure state with its failure.
template <class Success, class Failed>
std::function<ProjectBloc::StatePtr(Result<void>)> succeededOr()
{
    return [](Result<void> result) { return result ? newState<Success>() : newState<Failed>(result.error()); };
}

} // namespace

ProjectBloc::ProjectBloc(UseCases useCases, AppUserCubit& users)
    : Bloc(std::make_shared<const ProjectInitial>()), useCases_(std::move(useCases))
{
    users.listen(this, [this](const AppUserCubit::StatePtr& user) {
        if (dynamic_cast<const AppUserSignedOut*>(user.get())) {
            ++session_;
            emitNew<ProjectInitial>();
        }
    });

    on<ProjectCreate>([this](auto event, auto emitter) {
        return perform<void>(
            std::move(emitter), newState<ProjectCreateLoading>(),
            [useCase = useCases_.createProject, event] { return useCase->call(CreateProjectParams{event->data}); },
            succeededOr<ProjectCreateSuccess, ProjectCreateFailure>());
    });
    on<ProjectUpdate>([this](auto event, auto emitter) {
        return perform<void>(
            std::move(emitter), newState<ProjectUpdateLoading>(),
            [useCase = useCases_.updateProject, event] { return useCase->call(UpdateProjectParams{event->id, event->data}); },
            succeededOr<ProjectUpdateSuccess, ProjectUpdateFailure>());
    });
    on<ProjectGet>([this](auto event, auto emitter) {
        return perform<std::optional<Project>>(
            std::move(emitter), newState<ProjectGetLoading>(),
            [useCase = useCases_.getProject, event] {
                return useCase->call(GetProjectParams{event->partnerId, event->forceRemote});
            },
            [](Result<std::optional<Project>> project) {
                return project ? newState<ProjectGetSuccess>(ProjectAnswer{std::move(*project)})
                               : newState<ProjectGetFailure>(project.error());
            });
    });
    on<ProjectGetTasks>([this](auto event, auto emitter) {
        const qint64 milestone = event->milestoneId;
        return perform<ProjectTaskResponse>(
            std::move(emitter), newState<ProjectGetTasksLoading>(ProjectTasksRequest{milestone}),
            [useCase = useCases_.getProjectTasks, event] {
                return useCase->call(GetProjectTasksParams{event->domain, 0, 0, event->forceRemote});
            },
            [milestone](Result<ProjectTaskResponse> response) {
                return response ? newState<ProjectGetTasksSuccess>(ProjectTasksAnswer{{milestone}, std::move(response->tasks)})
                                : newState<ProjectGetTasksFailure>(ProjectTasksRequest{milestone}, response.error());
            });
    });
    on<ProjectTaskUpdate>([this](auto event, auto emitter) {
        const qint64 task = event->id;
        return perform<void>(
            std::move(emitter), newState<ProjectTaskUpdateLoading>(),
            [useCase = useCases_.updateProjectTask, event] {
                return useCase->call(UpdateProjectTaskParams{event->id, event->data});
            },
            [task](Result<void> result) {
                return result ? newState<ProjectTaskUpdateSuccess>(ProjectTaskId{task})
                              : newState<ProjectTaskUpdateFailure>(ProjectTaskId{task}, result.error());
            });
    });
    on<ProjectTaskCreate>([this](auto event, auto emitter) {
        return perform<void>(
            std::move(emitter), newState<ProjectTaskCreateLoading>(),
            [useCase = useCases_.createProjectTask, event] { return useCase->call(CreateProjectTaskParams{event->data}); },
            succeededOr<ProjectTaskCreateSuccess, ProjectTaskCreateFailure>());
    });
    on<ProjectMarkMilestoneComplete>([this](auto event, auto emitter) {
        return perform<void>(
            std::move(emitter), newState<ProjectMilestoneCompleteLoading>(),
            [useCase = useCases_.markMilestoneComplete, event] {
                return useCase->call(MarkMilestoneCompleteParams{event->id});
            },
            succeededOr<ProjectMilestoneCompleteSuccess, ProjectMilestoneCompleteFailure>());
    });
    on<ProjectGetArticles>([this](auto event, auto emitter) {
        return perform<ProjectArticlesResponse>(
            std::move(emitter), newState<ProjectGetArticlesLoading>(),
            [useCase = useCases_.getArticles, event] {
                return useCase->call(GetArticlesParams{event->domain, event->offset, 0, event->forceRemote});
            },
            [](Result<ProjectArticlesResponse> response) {
                return response ? newState<ProjectGetArticlesSuccess>(ProjectArticlesAnswer{std::move(response->articles)})
                                : newState<ProjectGetArticlesFailure>(response.error());
            });
    });
}

template <class Value>
QCoro::Task<> ProjectBloc::perform(EventEmitter emitter, StatePtr loading, std::function<QCoro::Task<Result<Value>>()> start,
                                   std::function<StatePtr(Result<Value>)> fold)
{
    const quint64 session = session_;
    emitter(std::move(loading));
    Result<Value> result = co_await start();
    if (emitter.isDone() || session != session_) {
        co_return;
    }
    emitter(fold(std::move(result)));
}

} // namespace velmora
