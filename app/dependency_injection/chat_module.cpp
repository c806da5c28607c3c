#include "core/common/cubits/app_chat_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/data/box_names.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/data/services/chat_db_sync_service.h"
#include "features/chat/data/source/local/chat_local_data_source_impl.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"

namespace velmora {

// Research chat: the person's channels and messages, their box, server calls, repository and the sync
// that merges pushed messages into the box.
FeatureEntry chatFeature()
{
    return {
        .name = "initChat",
        .box = BoxNames::chat,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                // A factory: each holder of it (the root view, each chat screen) keeps its own.
                locator.registerFactory<AppChatCubit>([] { return std::make_shared<AppChatCubit>(); });
                locator.registerFactory<ChatLocalDataSource>([box] { return std::make_shared<ChatLocalDataSourceImpl>(box); });
                locator.registerFactory<ChatRemoteDataSource>(
                    [&locator] { return std::make_shared<ChatRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                locator.registerFactory<ChatRepository>([&locator] {
                    return std::make_shared<ChatRepositoryImpl>(locator.get<ChatLocalDataSource>(),
                                                                locator.get<ChatRemoteDataSource>());
                });
                // One for the run: the root starts it once and it listens until the end.
                locator.registerLazySingleton<ChatDBSyncService>([&locator] {
                    return std::make_shared<ChatDBSyncService>(ChatDBSyncService::Dependencies{
                        .socket = locator.get<AppSocketCubit>(),
                        .repository = locator.get<ChatRepository>(),
                        .local = locator.get<ChatLocalDataSource>(),
                    });
                });
            },
        .provides = {fromLocator<AppChatCubit>()},
    };
}

} // namespace velmora
