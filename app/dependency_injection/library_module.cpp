/*
 * Wires the learning library into the locator and the router. Pages take the shared LibraryBloc
 * from the request's locator; the bloc calls use cases, each of which holds a repository over a
 * remote and a local source. Bus messages take a second path, through a sync service that gets the
 * socket, a repository and a local source over the same box. Registration only stores factories,
 * so its order is free, but the start hook builds the sync service and has to run after
 * registration is complete.
 */
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/platform/video_player.h"
#include "core/route/page_services.h"
#include "core/route/router_provider.h"
#include "core/route/route_arguments.h"
#include "core/services/downloads/file_downloads.h"
#include "core/services/images/image_loader.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/library/data/repositories/library_repository_impl.h"
#include "features/library/data/services/library_db_sync_service.h"
#include "features/library/data/source/local/library_local_data_source_impl.h"
#include "features/library/data/source/remote/library_remote_data_source_impl.h"
#include "features/library/domain/usecases/library_use_cases.h"
#include "features/library/presentation/bloc/library_bloc.h"
#include "features/library/presentation/pages/library_course_detail_page.h"
#include "features/library/presentation/pages/library_page.h"
#include "features/library/presentation/video/library_video_player_page.h"

namespace velmora {

namespace {

// Registers a use case whose constructor takes just the repository. Each lookup makes a new use
// case with a newly made repository. The unnamed namespace keeps this template apart from the one
// of the same name in the project module, which binds to another repository.
template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<LibraryRepository>()); });
}

// The library tab and what it opens.
std::vector<RouteDefinition> libraryRoutes()
{
    return {
        {.path = QStringLiteral("/library"),
         .navigator = tabNavigatorKey,
         .build =
             [](const PageRequest& request) {
                 // Only the image loader may be absent here, in which case the page gets null. The
                 // bloc, the user cubit and the downloads are looked up without a check, so a
                 // locator used for this route needs all three.
                 auto* page = new LibraryPage({.library = request.locator.get<LibraryBloc>(),
                                               .users = request.locator.get<AppUserCubit>(),
                                               .connectivity = connectivityOf(request),
                                               .images = request.locator.isRegistered<ImageLoader>()
                                                             ? request.locator.get<ImageLoader>()
                                                             : nullptr,
                                               .downloads = request.locator.get<FileDownloads>()});
                 RoutePage built = RouterProvider::buildPage(page, TransitionType::none, QStringLiteral("library"));
                 // Its courses and scroll position stay while the shell shows other tabs.
                 built.keepAlive = true;
                 return built;
             },
         .tab = 3},
        {.path = QStringLiteral("/course-details"),
         .navigator = shellNavigatorKey,
         .build =
             [](const PageRequest& request) {
                 // The course comes from the router's state each time the page is built, not from
                 // the bloc, so whoever opens this route has to supply it as route arguments.
                 const auto arguments = CourseDetailsArguments::read(request.state);
                 auto* page = new LibraryCourseDetailPage(
                     arguments.course, {.library = request.locator.get<LibraryBloc>(),
                                        .users = request.locator.get<AppUserCubit>(),
                                        .connectivity = connectivityOf(request),
                                        .server = request.locator.get<ResearchService>(),
                                        .images = request.locator.isRegistered<ImageLoader>()
                                                      ? request.locator.get<ImageLoader>()
                                                      : nullptr});
                 return RouterProvider::buildPage(page, TransitionType::slide, QStringLiteral("course-detail"));
             },
         .isPublic = false,
         .tab = std::nullopt},
        {.path = QStringLiteral("/video-player"),
         .navigator = shellNavigatorKey,
         .build =
             [](const PageRequest& request) {
                 // The player can be missing: registerPlatformServices carries on when one service
                 // fails to register. The page then gets a null player and has to cope with it, as
                 // with a null image loader.
                 auto* page = new LibraryVideoPlayerPage(
                     VideoPlayerArguments::read(request.state),
                     {.player = request.locator.isRegistered<VideoPlayer>() ? request.locator.get<VideoPlayer>() : nullptr,
                      .images = request.locator.isRegistered<ImageLoader>() ? request.locator.get<ImageLoader>() : nullptr,
                      .connectivity = connectivityOf(request)});
                 return RouterProvider::buildPage(page, TransitionType::modal, QStringLiteral("video-player"));
             },
         .isPublic = false,
         .tab = std::nullopt},
    };
}

} // namespace

// The learning library: its box, data sources, repository, bus sync, use cases and the one
// LibraryBloc every library screen shares. Every lookup of a factory makes new objects; the local
// sources share the one open box.
FeatureEntry libraryFeature()
{
    // Being personal, the box is opened as BoxContent::Personal. It is already open when the
    // registration below receives it.
    return {
        .name = "initLibrary",
        .box = BoxNames::library,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                // The ResearchService is the single instance from initServices, so new remote
                // sources still share one server client.
                locator.registerFactory<LibraryRemoteDataSource>(
                    [&locator] { return std::make_shared<LibraryRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                // The factory captures the shared pointer by value. That copy keeps the box alive
                // after start-up has dropped its own.
                locator.registerFactory<LibraryLocalDataSource>([box] { return std::make_shared<LibraryLocalDataSourceImpl>(box); });
                // One lookup of GetCourses runs four factories: the use case, this repository, its
                // remote source and its local source. State that must be shared between use cases
                // therefore belongs in the box or in a singleton, not in a repository.
                locator.registerFactory<LibraryRepository>([&locator] {
                    return std::make_shared<LibraryRepositoryImpl>(locator.get<LibraryRemoteDataSource>(),
                                                                   locator.get<LibraryLocalDataSource>());
                });
                // One for the run: the start hook starts it once and it listens until the end.
                locator.registerLazySingleton<LibraryDBSyncService>([&locator] {
                    // The repository here has a local source of its own, and the local field
                    // receives another. They are different objects over the same box, so what one
                    // stores there is there for the other, but fields of one are not seen by the
                    // other.
                    return std::make_shared<LibraryDBSyncService>(LibraryDBSyncService::Dependencies{
                        .socket = locator.get<AppSocketCubit>(),
                        .repository = locator.get<LibraryRepository>(),
                        .local = locator.get<LibraryLocalDataSource>(),
                    });
                });
                // This use case and GetTemplates also serve HomeBloc, which looks them up by type;
                // removing either registration affects the home tab as well.
                registerUseCase<GetCourses>(locator);
                registerUseCase<UpdateCourse>(locator);
                registerUseCase<GetTemplateCategories>(locator);
                registerUseCase<GetTemplates>(locator);
                registerUseCase<GetGuildeLines>(locator);
                // Building the bloc looks up five use cases, which makes twenty objects: five use
                // cases, five repositories and ten data sources. It happens once, since the bloc
                // is a singleton. The user cubit is passed dereferenced, so it has to be
                // registered and not null by then.
                locator.registerLazySingleton<LibraryBloc>([&locator] {
                    return std::make_shared<LibraryBloc>(
                        LibraryBloc::UseCases{
                            .getCourses = locator.get<GetCourses>(),
                            .getGuidelines = locator.get<GetGuildeLines>(),
                            .getTemplateCategories = locator.get<GetTemplateCategories>(),
                            .getTemplates = locator.get<GetTemplates>(),
                            .updateCourse = locator.get<UpdateCourse>(),
                        },
                        *locator.get<AppUserCubit>());
                });
            },
        .routes = libraryRoutes(),
        .start = [](ServiceLocator& locator) { locator.get<LibraryDBSyncService>()->startListening(); },
    };
}

} // namespace velmora
