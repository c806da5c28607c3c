/*
 * Wires research projects into the locator and the router. Its pages take their services from the
 * request's locator when they are built, and the list, task and creation pages share one
 * ProjectBloc. The bloc calls use cases, each with a repository over the box and the server, while
 * the sync service brings bus messages to the same box. Registration stores factories only, so the
 * order inside it is free. The start hook builds the sync service and therefore has to run after
 * registration.
 */
#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/route/page_services.h"
#include "core/route/route_arguments.h"
#include "core/route/router_provider.h"
#include "core/services/images/image_loader.h"
#include "core/services/research/research_service.h"
#include "core/utils/clock.h"
#include "dependency_injection/feature_modules.h"
#include "features/project/data/repositories/project_repository_impl.h"
#include "features/project/data/services/project_db_sync_service.h"
#include "features/project/data/source/local/project_local_data_source_impl.h"
#include "features/project/data/source/remote/project_remote_data_source_impl.h"
#include "features/project/presentation/bloc/project_bloc.h"
#include "features/project/presentation/pages/project_article_detail_page.h"
#include "features/project/presentation/pages/project_create_page.h"
#include "features/project/presentation/pages/project_edit_page.h"
#include "features/project/presentation/pages/project_page.h"
#include "features/project/presentation/pages/project_task_page.h"

#include <atomic>

namespace velmora {

namespace {

// Fits use cases whose constructor takes only the repository. The repository is looked up on each
// call of the factory, so no two use cases share one.
template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<ProjectRepository>()); });
}

// The task board keeps its view state under a key of its own each time it is opened.
RouteDefinition tasksRoute()
{
    return {.path = QStringLiteral("/tasks"), .navigator = shellNavigatorKey, .build = [](const PageRequest& request) {
                // The counter is static, so it lives for the whole process and is shared by every
                // build of this route. The first board gets the key "tasks-1", the next "tasks-2",
                // and no key repeats within a run. With a fixed key, a board for another milestone
                // would come up under the view state of the last one.
                static std::atomic<quint64> taskBoards{0};
                // The milestone and the starting index come from the route's arguments, so the
                // caller that opens the board chooses both. The index is narrowed to int for the
                // page's constructor.
                const auto arguments = TasksArguments::read(request.state);
                auto* page = new ProjectTaskPage({.projects = request.locator.get<ProjectBloc>(),
                                                  .users = request.locator.get<AppUserCubit>(),
                                                  // Its failure view words itself by the connection.
                                                  .connectivity = request.locator.get<AppInternetConnectionCubit>(),
                                                  .clock = systemClock()},
                                                 arguments.milestone, int(arguments.currentIndex));
                return RouterProvider::buildPage(page, TransitionType::slide, QStringLiteral("tasks-%1").arg(++taskBoards));
            }};
}

// The editor comes with the navigation: the page hosts it.
RouteDefinition editProjectRoute()
{
    return {.path = QStringLiteral("/edit-project"), .navigator = shellNavigatorKey, .build = [](const PageRequest& request) {
                // The project to edit is taken from the route's arguments. The page is given no
                // bloc here, only the arguments and the connectivity.
                auto* page = new ProjectEditPage(EditProjectArguments::read(request.state), connectivityOf(request));
                return RouterProvider::buildPage(page, TransitionType::modal, QStringLiteral("edit-project"));
            }};
}

// The projects tab of the home shell: the one ProjectBloc, the person, and what its tabs need.
RouteDefinition projectsRoute()
{
    return {.path = QStringLiteral("/projects"),
            .navigator = tabNavigatorKey,
            .build = [](const PageRequest& request) {
                // Every service in this list has to be registered, the image loader included: it
                // is looked up without the isRegistered check that the library page makes. The
                // configuration and assistant cubits are lazy singletons from initServices, so
                // building this page may be what first creates them.
                auto* page = new ProjectPage({.projects = request.locator.get<ProjectBloc>(),
                                              .users = request.locator.get<AppUserCubit>(),
                                              .configuration = request.locator.get<AppConfigurationCubit>(),
                                              .connectivity = connectivityOf(request),
                                              .images = request.locator.get<ImageLoader>(),
                                              .askAi = request.locator.get<AppAskAiCubit>(),
                                              .clock = systemClock()});
                return RouterProvider::buildPage(page, TransitionType::none, QStringLiteral("projects"));
            },
            .tab = 1};
}

// The creation wizard: the one ProjectBloc, the assistant for its suggestions, the person for
// "View Project".
RouteDefinition createProjectRoute()
{
    return {.path = QStringLiteral("/create-project"), .navigator = shellNavigatorKey, .build = [](const PageRequest& request) {
                // The assistant cubit is the same object the projects tab uses, so its state is
                // common to the wizard and the tab. The same holds for the ProjectBloc.
                auto* page = new ProjectCreatePage({.projects = request.locator.get<ProjectBloc>(),
                                                    .users = request.locator.get<AppUserCubit>(),
                                                    .askAi = request.locator.get<AppAskAiCubit>(),
                                                    .connectivity = connectivityOf(request),
                                                    .clock = systemClock()});
                return RouterProvider::buildPage(page, TransitionType::modal, QStringLiteral("create-project"));
            }};
}

// A paper of the project's list, on its own page.
RouteDefinition articleDetailRoute()
{
    return {.path = QStringLiteral("/article-detail"), .navigator = shellNavigatorKey, .build = [](const PageRequest& request) {
                // The article travels in the route's arguments. The page gets the server directly
                // and no ProjectBloc, so it does not depend on the project list being loaded.
                const auto arguments = ArticleDetailArguments::read(request.state);
                auto* page = new ProjectArticleDetailPage(
                    arguments.article,
                    {.server = request.locator.get<ResearchService>(), .connectivity = connectivityOf(request)});
                return RouterProvider::buildPage(page, TransitionType::slide, QStringLiteral("project-article-detail"));
            }};
}

// The projects tab and what it opens.
std::vector<RouteDefinition> projectRoutes()
{
    // Only the first route has a tab and sits on the tab navigator. The other four open on the
    // shell navigator.
    return {
        projectsRoute(),
        tasksRoute(),
        articleDetailRoute(),
        createProjectRoute(),
        editProjectRoute(),
    };
}

} // namespace

// The person's research project: its box, data sources, repository, bus sync, use cases and the one
// ProjectBloc every project screen shares.
FeatureEntry projectFeature()
{
    // The box is personal, and it is open by the time the registration runs.
    return {
        .name = "initProject",
        .box = BoxNames::project,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                // Copying the shared pointer into the factory keeps the box alive after
                // initDependencies lets go of it. All local sources made here work on that one
                // box.
                locator.registerFactory<ProjectLocalDataSource>([box] { return std::make_shared<ProjectLocalDataSourceImpl>(box); });
                locator.registerFactory<ProjectRemoteDataSource>(
                    [&locator] { return std::make_shared<ProjectRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                // The local source is the first argument and the remote one the second, while
                // LibraryRepositoryImpl takes them the other way round.
                locator.registerFactory<ProjectRepository>([&locator] {
                    return std::make_shared<ProjectRepositoryImpl>(locator.get<ProjectLocalDataSource>(),
                                                                   locator.get<ProjectRemoteDataSource>());
                });
                // One for the run: the start hook starts it once and it listens until the end.
                locator.registerLazySingleton<ProjectDbSyncService>([&locator] {
                    // Unlike the library's and the notifications' sync, this one also takes the
                    // user cubit. The repository holds a different local source from the one in
                    // the local field; both sit on the same box, so stored data is shared but
                    // their fields are not.
                    return std::make_shared<ProjectDbSyncService>(ProjectDbSyncService::Dependencies{
                        .socket = locator.get<AppSocketCubit>(),
                        .users = locator.get<AppUserCubit>(),
                        .repository = locator.get<ProjectRepository>(),
                        .local = locator.get<ProjectLocalDataSource>(),
                    });
                });
                // These eight registrations match the eight fields filled for ProjectBloc below. A
                // new use case needs a line here as well as a field there, because the bloc finds
                // it in the locator by type.
                registerUseCase<CreateProject>(locator);
                registerUseCase<UpdateProject>(locator);
                registerUseCase<GetProject>(locator);
                registerUseCase<GetProjectTasks>(locator);
                registerUseCase<CreateProjectTask>(locator);
                registerUseCase<UpdateProjectTask>(locator);
                registerUseCase<MarkMilestoneComplete>(locator);
                registerUseCase<GetArticles>(locator);
                // The first lookup makes 32 objects besides the bloc: eight use cases, eight
                // repositories and sixteen data sources. Later lookups return the same bloc, so
                // this is paid once. The user cubit is dereferenced here, so it must be registered
                // and not null when a project page or another caller first asks for the bloc.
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
        .routes = projectRoutes(),
        .start = [](ServiceLocator& locator) { locator.get<ProjectDbSyncService>()->startListening(); },
    };
}

} // namespace velmora
