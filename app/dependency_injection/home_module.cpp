/*
 * Describes the home feature for start-up: one route, and a registration step that stores
 * factories in the locator. Registering constructs nothing. The permission prompt, the shell and
 * the bloc are made on their first lookup, and what they ask for has to be registered by then. The
 * lambdas hold the locator by reference, so it has to outlive them.
 */
#include "core/common/cubits/app_user_cubit.h"
#include "core/platform/notification_permission.h"
#include "core/route/router_provider.h"
#include "core/services/push_notification/notification_permission_prompt.h"
#include "core/services/push_notification/push_notification_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/home/home_shell.h"
#include "features/home/presentation/bloc/home_bloc.h"
#include "features/home/presentation/pages/home_content.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "features/settings/presentation/bloc/settings_event.h"

namespace velmora {

namespace {

// The home tab: the greeting and the assistant's cards, kept alive across tab changes.
RouteDefinition homeRoute()
{
    return {.path = QStringLiteral("/home"),
            .navigator = tabNavigatorKey,
            .build =
                [](const PageRequest& request) {
                    // A locator without an AppUserCubit is accepted: the content then gets a null
                    // pointer, so HomeContent has to be ready for a missing user holder.
                    auto* content = new HomeContent(request.locator.isRegistered<AppUserCubit>()
                                                        ? request.locator.get<AppUserCubit>()
                                                        : nullptr);
                    RoutePage page = RouterProvider::buildPage(content, TransitionType::none, QStringLiteral("home"));
                    page.keepAlive = true;
                    return page;
                },
            .tab = 0};
}

} // namespace

// The home tab and the shell around the signed-in pages: the tab frame, the bell with its
// permission prompt, the drawer, and the one HomeBloc of the run. It keeps no box.
FeatureEntry homeFeature()
{
    return {.name = "initHome",
            .box = {},
            .personal = false,
            .registration =
                [](ServiceLocator& locator, const std::shared_ptr<Box>&) {
                    // Both lookups inside run when the prompt is first asked for, not during
                    // registration.
                    locator.registerLazySingleton<NotificationPermissionPrompt>([&locator] {
                        return std::make_shared<NotificationPermissionPrompt>(NotificationPermissionPrompt::Dependencies{
                            .permission = locator.get<NotificationPermission>(),
                            .push = locator.get<PushNotificationService>(),
                            .sendDeviceToken =
                                [&locator](const QString& token) {
                                    // The check runs when a token arrives, not at registration,
                                    // because featureEntries lists settings after home. Without a
                                    // SettingsBloc the token is dropped here; with one, it goes
                                    // out as a profile update that sets only deviceToken.
                                    if (locator.isRegistered<SettingsBloc>()) {
                                        locator.get<SettingsBloc>()->add<SettingsUpdateUserProfile>(
                                            UpdateUserProfileParams{.deviceToken = token});
                                    }
                                },
                        });
                    });
                    locator.registerLazySingleton<HomeShell>([&locator] { return std::make_shared<HomeShell>(locator); });
                    // GetCourses and GetTemplates are registered by the library feature, so a
                    // feature list with home needs library too. The bloc receives the user cubit
                    // as a dereferenced object, not a shared pointer, so the lookup must not yield
                    // null.
                    locator.registerLazySingleton<HomeBloc>([&locator] {
                        return std::make_shared<HomeBloc>(HomeBloc::UseCases{
                            .getCourses = locator.get<GetCourses>(),
                            .getTemplates = locator.get<GetTemplates>(),
                            .getChannel = locator.get<GetChannel>(),
                            .getMessages = locator.get<GetMessages>(),
                        }, *locator.get<AppUserCubit>());
                    });
                },
            .routes = {homeRoute()}};
}

} // namespace velmora
