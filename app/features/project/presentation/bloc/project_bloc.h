#pragma once

#include "core/state/bloc.h"
#include "features/project/domain/usecases/project_use_cases.h"
#include "features/project/presentation/bloc/project_event.h"
#include "features/project/presentation/bloc/project_state.h"

#include <functional>
#include <memory>

namespace velmora {

class AppUserCubit;

// The one state holder of the project feature, for the whole run: every project screen adds its events
// here and follows its states. Events run concurrently; their states arrive in the order the answers do.
// At sign-out it goes back to ProjectInitial, and answers to what the previous person asked are dropped.
class ProjectBloc final : public Bloc<ProjectState, ProjectEvent> {
public:
    struct UseCases {
        std::shared_ptr<CreateProject> createProject;
        std::shared_ptr<UpdateProject> updateProject;
        std::shared_ptr<GetProject> getProject;
        std::shared_ptr<GetProjectTasks> getProjectTasks;
        std::shared_ptr<UpdateProjectTask> updateProjectTask;
        std::shared_ptr<CreateProjectTask> createProjectTask;
        std::shared_ptr<MarkMilestoneComplete> markMilestoneComplete;
        std::shared_ptr<GetArticles> getArticles;
    };

    ProjectBloc(UseCases useCases, AppUserCubit& users);

private:
    // Emits `loading`, awaits the operation `start` begins, then emits the state `fold` makes of its
    // result, unless the holder went or the person signed out meanwhile.
    template <class Value>
    QCoro::Task<> perform(EventEmitter emitter, StatePtr loading, std::function<QCoro::Task<Result<Value>>()> start,
                          std::function<StatePtr(Result<Value>)> fold);

    UseCases useCases_;
    // Counts the sign-outs: a run begun before one does not emit after it.
    quint64 session_ = 0;
};

} // namespace velmora
