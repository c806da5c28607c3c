/*
 * Wires the notification centre into the locator and the router. The page reads from one shared
 * NotificationBloc, which asks a use case, which asks a repository over the server and the box.
 * Announcements from the bus reach the same box through the sync service. Registration stores
 * factories only; the start hook then builds the sync service, so it has to run after
 * registration.
 */
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/route/router_provider.h"
#include "core/services/images/image_loader.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/notification/data/repositories/notification_repository_impl.h"
#include "features/notification/data/services/notification_db_sync_service.h"
#include "features/notification/data/source/local/notification_local_data_source_impl.h"
#include "features/notification/data/source/remote/notification_remote_data_source_impl.h"
#include "features/notification/presentation/bloc/notification_bloc.h"
#include "features/notification/presentation/pages/notification_page.h"

namespace velmora {

// The person's notifications: their box, the server call, the repository, the sync that stores what
// the bus announces, the use case, the one NotificationBloc every screen shares and the centre's page.
FeatureEntry notificationFeature()
{
    // The box is personal, so initDependencies opens it as BoxContent::Personal before calling the
    // registration.
    return {
        .name = "initNotification",
        .box = BoxNames::notification,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                locator.registerFactory<NotificationRemoteDataSource>(
                    [&locator] { return std::make_shared<NotificationRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                // The captured copy of the shared pointer keeps the box open for as long as the
                // factory exists. Each lookup makes another source over that same box.
                locator.registerFactory<NotificationLocalDataSource>(
                    [box] { return std::make_shared<NotificationLocalDataSourceImpl>(box); });
                // The local source comes first and the remote one second, the reverse of the
                // library's repository.
                locator.registerFactory<NotificationRepository>([&locator] {
                    return std::make_shared<NotificationRepositoryImpl>(locator.get<NotificationLocalDataSource>(),
                                                                        locator.get<NotificationRemoteDataSource>());
                });
                // One for the run: the start hook starts it once and it listens until the end.
                locator.registerLazySingleton<NotificationDbSyncService>([&locator] {
                    // The local field is not the object inside the repository: each is a separate
                    // source from the factory, and they meet only in the box. Creating the service
                    // also creates the AppSocketCubit if nothing has asked for it yet.
                    return std::make_shared<NotificationDbSyncService>(NotificationDbSyncService::Dependencies{
                        .socket = locator.get<AppSocketCubit>(),
                        .repository = locator.get<NotificationRepository>(),
                        .local = locator.get<NotificationLocalDataSource>(),
                    });
                });
                locator.registerFactory<GetNotification>(
                    [&locator] { return std::make_shared<GetNotification>(locator.get<NotificationRepository>()); });
                // The bloc keeps the one GetNotification it is given here, so its repository is
                // made once for the run. The user cubit is passed dereferenced and must not be
                // null at the first lookup.
                locator.registerLazySingleton<NotificationBloc>([&locator] {
                    return std::make_shared<NotificationBloc>(locator.get<GetNotification>(), *locator.get<AppUserCubit>());
                });
            },
        .routes = {{.path = QStringLiteral("/notifications"),
                    .navigator = shellNavigatorKey,
                    .build =
                        [](const PageRequest& request) {
                            // Bloc, socket, connectivity and server are required, as they are
                            // looked up without a check. Only the image loader may be null.
                            auto* page = new NotificationPage({
                                .notifications = request.locator.get<NotificationBloc>(),
                                .socket = request.locator.get<AppSocketCubit>(),
                                .connectivity = request.locator.get<AppInternetConnectionCubit>(),
                                .server = request.locator.get<ResearchService>(),
                                // None in a router of its own in a test: the letters show.
                                .images = request.locator.isRegistered<ImageLoader>() ? request.locator.get<ImageLoader>()
                                                                                      : nullptr,
                                .now = {},
                            });
                            return RouterProvider::buildPage(page, TransitionType::slide, QStringLiteral("notifications"));
                        },
                    .isPublic = false,
                    .tab = std::nullopt}},
        .start = [](ServiceLocator& locator) { locator.get<NotificationDbSyncService>()->startListening(); },
    };
}

} // namespace velmora
