/*
 * Declares the chat feature: three routes under one tab, and the services behind them. The pages
 * share one ChatBloc, which works through use cases, each built from a ChatRepository over a local
 * and a remote source. Beside that path stands the sync service, which is given the socket holder,
 * a repository and a local source on the same box. Registration only records how things are made;
 * the start hook then makes the sync service and sets it listening, so the services it needs must
 * be registered before the hook runs.
 */
#include "core/common/cubits/app_chat_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/platform/file_picker.h"
#include "core/route/route_arguments.h"
#include "core/route/router_provider.h"
#include "core/services/images/image_loader.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/chat/data/repositories/chat_repository_impl.h"
#include "features/chat/data/services/chat_db_sync_service.h"
#include "features/chat/data/source/local/chat_local_data_source_impl.h"
#include "features/chat/data/source/remote/chat_remote_data_source_impl.h"
#include "features/chat/presentation/bloc/chat_bloc.h"
#include "features/chat/presentation/pages/chat_page.h"
#include "features/chat/presentation/pages/chat_room_page.h"
#include "features/chat/presentation/pages/chat_usage_page.h"

namespace velmora {

namespace {

// Each use case gets a repository of its own, made when the use case is looked up. The account
// module has a helper of the same name for its repository; both sit in unnamed namespaces, so the
// two templates do not clash.
template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<ChatRepository>()); });
}

// The list, the conversation and the usage page all name this tab, so a change here moves the
// three together.
constexpr int chatTab = 5;

// An assistant conversation rises from the bottom; a conversation with people slides in.
RouteDefinition chatRoomRoute()
{
    // Placed in the shell's navigator, while the list below sits in the tab's own.
    return {.path = QStringLiteral("/chat-room"),
            .navigator = shellNavigatorKey,
            .build =
                [](const PageRequest& request) {
                    // Read from the state of each request, so one route serves every conversation.
                    // The same arguments fill the page and choose its transition.
                    const auto arguments = ChatRoomArguments::read(request.state);
                    const bool isBot = arguments.isBot;
                    // The services are looked up without a test and there is no placeholder to
                    // fall back on, unlike on the account pages: all six must be registered before
                    // a conversation can be opened.
                    auto* page = new ChatRoomPage(arguments,
                                                  {.chat = request.locator.get<ChatBloc>(),
                                                   .socket = request.locator.get<AppSocketCubit>(),
                                                   .users = request.locator.get<AppUserCubit>(),
                                                   .configuration = request.locator.get<AppConfigurationCubit>(),
                                                   .connectivity = request.locator.get<AppInternetConnectionCubit>(),
                                                   .filePicker = request.locator.get<FilePicker>()});
                    // With isBot true the page gets the modal transition, with false the slide.
                    return RouterProvider::buildPage(page, isBot ? TransitionType::modal : TransitionType::slide, {});
                },
            .tab = chatTab};
}

// The messages tab: the person's conversations with people.
RouteDefinition chatListRoute()
{
    return {.path = QStringLiteral("/chat"),
            .navigator = tabNavigatorKey,
            .build =
                [](const PageRequest& request) {
                    // ChatBloc and the socket, user and connectivity holders are the ones the
                    // conversation page is given too. The image loader and the server service are
                    // passed to this page alone.
                    auto* page = new ChatPage({.chat = request.locator.get<ChatBloc>(),
                                               .socket = request.locator.get<AppSocketCubit>(),
                                               .users = request.locator.get<AppUserCubit>(),
                                               .connectivity = request.locator.get<AppInternetConnectionCubit>(),
                                               .images = request.locator.get<ImageLoader>(),
                                               .server = request.locator.get<ResearchService>()});
                    // No transition: the list simply appears when its tab is shown.
                    return RouterProvider::buildPage(page, TransitionType::none, QStringLiteral("chat"));
                },
            .tab = chatTab};
}

// The person's points and plan, opened from the settings.
RouteDefinition chatUsageRoute()
{
    // In the shell's navigator like a conversation, though it takes no arguments from the route
    // state and so can be opened by its path alone.
    return {.path = QStringLiteral("/chat-usage"),
            .navigator = shellNavigatorKey,
            .build =
                [](const PageRequest& request) {
                    auto* page = new ChatUsagePage({.chat = request.locator.get<ChatBloc>(),
                                                    .socket = request.locator.get<AppSocketCubit>(),
                                                    .users = request.locator.get<AppUserCubit>(),
                                                    .connectivity = request.locator.get<AppInternetConnectionCubit>()});
                    return RouterProvider::buildPage(page, TransitionType::slide, QStringLiteral("chat-usage"));
                },
            .tab = chatTab};
}

// The messages tab, a conversation and the usage.
std::vector<RouteDefinition> chatRoutes()
{
    return {
        chatListRoute(),
        chatRoomRoute(),
        chatUsageRoute(),
    };
}

} // namespace

// Research chat: the person's channels and messages, their box, server calls, repository, the sync
// that merges pushed messages into the box, the use cases and the one ChatBloc every chat screen shares.
FeatureEntry chatFeature()
{
    // The start hook brings the sync service into being: its lookup is the first one in this
    // module, so it builds the lazy singleton, and startListening then runs on that object.
    // Without the hook nothing here would ask for the service, and pushed messages would not be
    // merged into the box.
    return {
        .name = "initChat",
        .box = BoxNames::chat,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                locator.registerFactory<ChatRemoteDataSource>(
                    [&locator] { return std::make_shared<ChatRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                // Holds the box by value, so the box lives as long as this factory. Each local
                // source made here works on that same box, which is what lets separate source
                // objects see the same stored chats.
                locator.registerFactory<ChatLocalDataSource>([box] { return std::make_shared<ChatLocalDataSourceImpl>(box); });
                locator.registerFactory<ChatRepository>([&locator] {
                    return std::make_shared<ChatRepositoryImpl>(locator.get<ChatLocalDataSource>(),
                                                                locator.get<ChatRemoteDataSource>());
                });
                // One for the run: the start hook starts it once and it listens until the end.
                locator.registerLazySingleton<ChatDBSyncService>([&locator] {
                    // The repository brings a local source of its own, and the service is given a
                    // second one directly. They are two objects over one box, so what is stored
                    // through either can be read through the other.
                    return std::make_shared<ChatDBSyncService>(ChatDBSyncService::Dependencies{
                        .socket = locator.get<AppSocketCubit>(),
                        .repository = locator.get<ChatRepository>(),
                        .local = locator.get<ChatLocalDataSource>(),
                    });
                });
                // The thirteen use cases registered from here on are the ones ChatBloc is built
                // from. A new one needs three matching changes: a registration here, a member in
                // ChatBloc::UseCases and a lookup below.
                registerUseCase<GetChannels>(locator);
                registerUseCase<GetMessages>(locator);
                registerUseCase<SendMessage>(locator);
                registerUseCase<UploadFile>(locator);
                registerUseCase<NotifyTyping>(locator);
                registerUseCase<GetPinnedMessages>(locator);
                registerUseCase<GetChannel>(locator);
                registerUseCase<GetAgents>(locator);
                registerUseCase<CancelJob>(locator);
                // A factory: each holder of it (the root view, each chat screen) keeps its own.
                locator.registerFactory<AppChatCubit>([] { return std::make_shared<AppChatCubit>(); });
                registerUseCase<GetLlms>(locator);
                registerUseCase<GetUsage>(locator);
                registerUseCase<GetChatConfig>(locator);
                registerUseCase<UpdateChatConfig>(locator);
                // Built at the first lookup, when a chat page is opened, so the user holder may be
                // registered by another module in the meantime. The bloc is handed the
                // AppUserCubit object and not a shared pointer to it. The pointer returned by the
                // lookup is gone once this statement ends, so the object lives on because the
                // account module registers it as a singleton; with a factory it would have no such
                // owner.
                locator.registerLazySingleton<ChatBloc>([&locator] {
                    return std::make_shared<ChatBloc>(
                        ChatBloc::UseCases{
                            .getChannels = locator.get<GetChannels>(),
                            .getChannel = locator.get<GetChannel>(),
                            .getMessages = locator.get<GetMessages>(),
                            .sendMessage = locator.get<SendMessage>(),
                            .uploadFile = locator.get<UploadFile>(),
                            .notifyTyping = locator.get<NotifyTyping>(),
                            .getPinnedMessages = locator.get<GetPinnedMessages>(),
                            .getAgents = locator.get<GetAgents>(),
                            .cancelJob = locator.get<CancelJob>(),
                            .getLlms = locator.get<GetLlms>(),
                            .getUsage = locator.get<GetUsage>(),
                            .getChatConfig = locator.get<GetChatConfig>(),
                            .updateChatConfig = locator.get<UpdateChatConfig>(),
                        },
                        *locator.get<AppUserCubit>());
                });
            },
        .routes = chatRoutes(),
        .start = [](ServiceLocator& locator) { locator.get<ChatDBSyncService>()->startListening(); },
    };
}

} // namespace velmora
