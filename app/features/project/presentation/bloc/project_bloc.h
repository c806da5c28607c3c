#pragma once

#include "core/state/bloc.h"
#include "features/project/domain/usecases/project_use_cases.h"
#include "features/project/presentation/bloc/project_event.h"
#include "features/project/presentation/bloc/project_state.h"

#include <memory>

namespace velmora {

class AppUserCubit;

// The one state holder of the project feature, for the whole run: every project screen adds its events
// here and follows its states. Events run concurrently; their states arrive in the order the answers do.
// Whatever goes wrong, the operation ends in its failure state. At sign-out it goes back to
// ProjectInitial, and answers to what the previous person asked are dropped.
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
    UseCases useCases_;
};

} // namespace velmora
