#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/project/data/repositories/project_repository_impl.h"
#include "features/project/data/services/project_db_sync_service.h"
#include "features/project/data/source/local/project_local_data_source_impl.h"
#include "features/project/data/source/remote/project_remote_data_source_impl.h"
#include "features/project/presentation/bloc/project_bloc.h"

namespace velmora {

namespace {

template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<ProjectRepository>()); });
}

} // namespace

// The person's research project: its box, data sources, repository, bus sync, use cases and the one
// ProjectBloc every project screen shares.
FeatureEntry projectFeature()
{
    return {
        .name = "initProject",
        .box = BoxNames::project,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                locator.registerFactory<ProjectLocalDataSource>([box] { return std::make_shared<ProjectLocalDataSourceImpl>(box); });
                locator.registerFactory<ProjectRemoteDataSource>(
                    [&locator] { return std::make_shared<ProjectRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                locator.registerFactory<ProjectRepository>([&locator] {
                    return std::make_shared<ProjectRepositoryImpl>(locator.get<ProjectLocalDataSource>(),
                                                                   locator.get<ProjectRemoteDataSource>());
                });
                // One for the run: the root starts it once and it listens until the end.
                locator.registerLazySingleton<ProjectDbSyncService>([&locator] {
                    return std::make_shared<ProjectDbSyncService>(ProjectDbSyncService::Dependencies{
                        .socket = locator.get<AppSocketCubit>(),
                        .users = locator.get<AppUserCubit>(),
                        .repository = locator.get<ProjectRepository>(),
                        .local = locator.get<ProjectLocalDataSource>(),
                    });
                });
                registerUseCase<CreateProject>(locator);
                registerUseCase<UpdateProject>(locator);
                registerUseCase<GetProject>(locator);
                registerUseCase<GetProjectTasks>(locator);
                registerUseCase<CreateProjectTask>(locator);
                registerUseCase<UpdateProjectTask>(locator);
                registerUseCase<MarkMilestoneComplete>(locator);
                registerUseCase<GetArticles>(locator);
                locator.registerLazySingleton<ProjectBloc>([&locator] {
                    return std::make_shared<ProjectBloc>(
                        ProjectBloc::UseCases{
                            .createProject = locator.get<CreateProject>(),
                            .updateProject = locator.get<UpdateProject>(),
                            .getProject = locator.get<GetProject>(),
                            .getProjectTasks = locator.get<GetProjectTasks>(),
                            .updateProjectTask = locator.get<UpdateProjectTask>(),
                            .createProjectTask = locator.get<CreateProjectTask>(),
                            .markMilestoneComplete = locator.get<MarkMilestoneComplete>(),
                            .getArticles = locator.get<GetArticles>(),
                        },
                        *locator.get<AppUserCubit>());
                });
            },
    };
}

} // namespace velmora
