/*
 * Wires the settings feature: registration fills the locator with creators, and four routes turn a
 * page request into a page. Three of the pages share one SettingsBloc, while the downloads page
 * takes only the connectivity. Building the bloc pulls use cases, repositories, remote sources and
 * ResearchService through the locator, and needs AppUserCubit as well. Services that this module
 * uses but does not register must be in the locator before the lookup that needs them, or that
 * lookup throws.
 */
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/config/app_config.h"
#include "core/platform/file_picker.h"
#include "core/route/page_services.h"
#include "core/route/router_provider.h"
#include "core/services/images/image_loader.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/settings/data/repositories/setting_repository_impl.h"
#include "features/settings/data/source/remote/settings_remote_data_source_impl.h"
#include "features/settings/domain/usecases/settings_use_cases.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "features/settings/presentation/pages/change_password_page.h"
#include "features/settings/presentation/pages/download_page.h"
#include "features/settings/presentation/pages/edit_profile_page.h"
#include "features/settings/presentation/pages/settings_page.h"

namespace velmora {

namespace {

template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    // The creator is stored and runs long after this function returns, so the captured reference
    // must stay valid. It does, because the entry that holds the creator lives inside that same
    // locator. Each get asks for a fresh SettingsRepository.
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<SettingsRepository>()); });
}

// The settings tab and the pages it opens; each selects the settings item of the rail but the
// downloads.
std::vector<RouteDefinition> settingsRoutes()
{
    // Shared by three routes so that they stay on one tab; the downloads route sets no tab and
    // keeps the default.
    constexpr int settingsTab = 8;
    return {
        {.path = QStringLiteral("/edit-profile"),
         .navigator = shellNavigatorKey,
         .build =
             [](const PageRequest& request) {
                 // A plain get throws std::logic_error when its type is not registered, so the
                 // first four services are required. ImageLoader is optional: isRegistered is
                 // asked first, and the page receives a null pointer in its place.
                 auto* page = new EditProfilePage({
                     .settings = request.locator.get<SettingsBloc>(),
                     .users = request.locator.get<AppUserCubit>(),
                     .filePicker = request.locator.get<FilePicker>(),
                     .connectivity = request.locator.get<AppInternetConnectionCubit>(),
                     // None in a router of its own in a test: the letter shows.
                     .images = request.locator.isRegistered<ImageLoader>() ? request.locator.get<ImageLoader>()
                                                                           : nullptr,
                 });
                 // The three pages on the shell navigator slide in, while the settings tab itself
                 // changes with no transition.
                 return RouterProvider::buildPage(page, TransitionType::slide, QStringLiteral("edit-profile"));
             },
         .tab = settingsTab},
        {.path = QStringLiteral("/change-password"),
         .navigator = shellNavigatorKey,
         .build =
             [](const PageRequest& request) {
                 // Gets the same bloc instance as the profile and settings pages; whichever lookup
                 // comes first creates it.
                 auto* page = new ChangePasswordPage(request.locator.get<SettingsBloc>(), connectivityOf(request));
                 return RouterProvider::buildPage(page, TransitionType::slide, QStringLiteral("change-password"));
             },
         .tab = settingsTab},
        {.path = QStringLiteral("/settings"),
         .navigator = tabNavigatorKey,
         .build =
             [](const PageRequest& request) {
                 auto* page = new SettingsPage({.settings = request.locator.get<SettingsBloc>(),
                                                .users = request.locator.get<AppUserCubit>(),
                                                .config = request.locator.get<AppConfig>(),
                                                .connectivity = connectivityOf(request)});
                 return RouterProvider::buildPage(page, TransitionType::none, QStringLiteral("settings"));
             },
         .tab = settingsTab},
        {.path = QStringLiteral("/downloads"),
         .navigator = shellNavigatorKey,
         .build =
             [](const PageRequest& request) {
                 return RouterProvider::buildPage(new DownloadPage({.connectivity = connectivityOf(request)}),
                                                  TransitionType::slide, QStringLiteral("downloads"));
             }},
    };
}

} // namespace

// Settings ("initSettings"): its profile operations always go to the server, so there is no box.
// Source, repository and use cases are made anew on each lookup; the one SettingsBloc lives for the run.
FeatureEntry settingsFeature()
{
    // The route list is built right here, but its build functions capture nothing and take the
    // locator from the request. The entry can therefore be made before any service is registered.
    return {
        .name = "initSettings",
        .box = {},
        .personal = false,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>&) {
                // The creator's Impl pointer is converted to an interface pointer by std::function
                // before the locator erases its type. get casts back to the type it was asked for,
                // so registration and lookup must both name the interface.
                locator.registerFactory<SettingsRemoteDataSource>(
                    [&locator] { return std::make_shared<SettingsRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                locator.registerFactory<SettingsRepository>(
                    [&locator] { return std::make_shared<SettingRepositoryImpl>(locator.get<SettingsRemoteDataSource>()); });
                // These calls may stand in any order, even before the repository's registration,
                // because nothing is looked up until a use case is requested. Each type may be
                // added only once.
                registerUseCase<GetUserProfile>(locator);
                registerUseCase<UpdateUserProfile>(locator);
                registerUseCase<ChangePassword>(locator);
                locator.registerLazySingleton<SettingsBloc>([&locator] {
                    // Each use case brings a repository and a remote source of its own, so one
                    // build of the bloc makes three of each. The locator keeps the bloc only once
                    // this creator has returned; if a lookup throws, nothing is stored and the
                    // next get tries again.
                    return std::make_shared<SettingsBloc>(SettingsBloc::Dependencies{
                        .users = locator.get<AppUserCubit>(),
                        .changePassword = locator.get<ChangePassword>(),
                        .getUserProfile = locator.get<GetUserProfile>(),
                        .updateUserProfile = locator.get<UpdateUserProfile>(),
                    });
                });
            },
        .routes = settingsRoutes(),
    };
}

} // namespace velmora
