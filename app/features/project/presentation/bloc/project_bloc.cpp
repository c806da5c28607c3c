/*
 * Wires each project event to the use case that answers it. The constructor registers eight
 * operations, and each names four steps: a loading state, the call that turns the event's fields
 * into the use case's parameters, and a success or a failure state for the result. Steps whose
 * state needs nothing from the event or from a successful answer use emits; those written as
 * lambdas put the event's id or the answer into the state.
 */
#include "features/project/presentation/bloc/project_bloc.h"

#include "core/common/cubits/app_user_cubit.h"

namespace velmora {

// The parameter useCases has been moved from by the time the body runs, so the body must read the
// member useCases_.
ProjectBloc::ProjectBloc(UseCases useCases, AppUserCubit& users)
    : Bloc(std::make_shared<const ProjectInitial>(), users), useCases_(std::move(useCases))
{
    // Each call captures its own copy of the use case's shared pointer instead of this, so the use
    // case lives at least as long as the handler. The four fields must keep this order, because
    // C++ designated initializers have to follow the order of declaration.
    operation<ProjectCreate, void>({
        .loading = emits<ProjectCreateLoading>(),
        .call = [useCase = useCases_.createProject](const ProjectCreate& event, auto&) {
            return useCase->call(CreateProjectParams{event.data});
        },
        .success = emits<ProjectCreateSuccess>(),
        .failure = emits<ProjectCreateFailure>(),
    });
    operation<ProjectUpdate, void>({
        .loading = emits<ProjectUpdateLoading>(),
        .call = [useCase = useCases_.updateProject](const ProjectUpdate& event, auto&) {
            return useCase->call(UpdateProjectParams{event.id, event.data});
        },
        .success = emits<ProjectUpdateSuccess>(),
        .failure = emits<ProjectUpdateFailure>(),
    });
    // The result is itself optional: an empty one is still a successful answer and ends in
    // ProjectGetSuccess, not in ProjectGetFailure.
    operation<ProjectGet, std::optional<Project>>({
        .loading = emits<ProjectGetLoading>(),
        .call = [useCase = useCases_.getProject](const ProjectGet& event, auto&) {
            return useCase->call(GetProjectParams{event.partnerId, event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const auto&, std::optional<Project> project) {
            emitter.emitNew<ProjectGetSuccess>(ProjectAnswer{std::move(project)});
        },
        .failure = emits<ProjectGetFailure>(),
    });
    operation<ProjectGetTasks, ProjectTaskResponse>({
        .loading = [](const EventEmitter& emitter, const ProjectGetTasks& event) {
            emitter.emitNew<ProjectGetTasksLoading>(ProjectTasksRequest{event.milestoneId});
        },
        .call = [useCase = useCases_.getProjectTasks](const ProjectGetTasks& event, auto&) {
            return useCase->call(GetProjectTasksParams{event.domain, 0, 0, event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const ProjectGetTasks& event, ProjectTaskResponse response) {
            // The inner braces fill the ProjectTasksRequest base, the second value the tasks: for
            // milestone 7 with two tasks the state holds milestoneId 7 and a vector of two.
            emitter.emitNew<ProjectGetTasksSuccess>(ProjectTasksAnswer{{event.milestoneId}, std::move(response.tasks)});
        },
        .failure = [](const EventEmitter& emitter, const ProjectGetTasks& event, Failure failure) {
            emitter.emitNew<ProjectGetTasksFailure>(ProjectTasksRequest{event.milestoneId}, std::move(failure));
        },
    });
    // Only the two end states carry the task's id; the loading state does not say which task is
    // being saved.
    operation<ProjectTaskUpdate, void>({
        .loading = emits<ProjectTaskUpdateLoading>(),
        .call = [useCase = useCases_.updateProjectTask](const ProjectTaskUpdate& event, auto&) {
            return useCase->call(UpdateProjectTaskParams{event.id, event.data});
        },
        .success = [](const EventEmitter& emitter, const ProjectTaskUpdate& event) {
            emitter.emitNew<ProjectTaskUpdateSuccess>(ProjectTaskId{event.id});
        },
        .failure = [](const EventEmitter& emitter, const ProjectTaskUpdate& event, Failure failure) {
            emitter.emitNew<ProjectTaskUpdateFailure>(ProjectTaskId{event.id}, std::move(failure));
        },
    });
    operation<ProjectTaskCreate, void>({
        .loading = emits<ProjectTaskCreateLoading>(),
        .call = [useCase = useCases_.createProjectTask](const ProjectTaskCreate& event, auto&) {
            return useCase->call(CreateProjectTaskParams{event.data});
        },
        .success = emits<ProjectTaskCreateSuccess>(),
        .failure = emits<ProjectTaskCreateFailure>(),
    });
    // None of these states carries the milestone's id, so a listener can't tell from the state
    // alone which milestone was meant.
    operation<ProjectMarkMilestoneComplete, void>({
        .loading = emits<ProjectMilestoneCompleteLoading>(),
        .call = [useCase = useCases_.markMilestoneComplete](const ProjectMarkMilestoneComplete& event, auto&) {
            return useCase->call(MarkMilestoneCompleteParams{event.id});
        },
        .success = emits<ProjectMilestoneCompleteSuccess>(),
        .failure = emits<ProjectMilestoneCompleteFailure>(),
    });
    operation<ProjectGetArticles, ProjectArticlesResponse>({
        .loading = emits<ProjectGetArticlesLoading>(),
        .call = [useCase = useCases_.getArticles](const ProjectGetArticles& event, auto&) {
            return useCase->call(GetArticlesParams{event.domain, event.offset, 0, event.forceRemote});
        },
        .success = [](const EventEmitter& emitter, const auto&, ProjectArticlesResponse response) {
            emitter.emitNew<ProjectGetArticlesSuccess>(ProjectArticlesAnswer{std::move(response.articles)});
        },
        .failure = emits<ProjectGetArticlesFailure>(),
    });
}

} // namespace velmora
