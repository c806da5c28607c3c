/*
 * Runs start-up as a chain of coroutines over one ServiceLocator. Core services go in first, then
 * each feature gets its box opened and its registration called, then the toast presenter and the
 * router are added. Singletons used at once are built in order, while lazy ones may name services
 * registered further down. The platform services and AppConfig have to be in the locator before
 * the chain begins. Errors come back as a Result, and registrations made before a failure are not
 * undone.
 */
#include "dependency_injection/init_dependencies.h"

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/providers/language_provider.h"
#include "core/common/snackbars/v_flush_bar.h"
#include "core/config/app_config.h"
#include "core/data/box_store.h"
#include "core/error/exceptions.h"
#include "core/network/connection_checker_impl.h"
#include "core/platform/cloud_messaging.h"
#include "core/platform/desktop_notifications.h"
#include "core/platform/notification_permission.h"
#include "core/platform/network_reachability.h"
#include "core/platform/secure_store.h"
#include "core/platform/url_launcher.h"
#include "core/route/account_gate.h"
#include "core/route/router_provider.h"
#include "core/services/downloads/file_downloads.h"
#include "core/services/images/image_loader.h"
#include "core/services/push_notification/push_notification_service.h"
#include "core/services/research/research_service.h"
#include "core/services/secure_storage/secure_storage_service.h"
#include "dependency_injection/feature_modules.h"
#include "dependency_injection/service_locator.h"
#include "features/home/home_shell.h"
#include "l10n/app_localizations.h"

namespace velmora {

Q_LOGGING_CATEGORY(lcStartup, "velmora.startup")

namespace {

// The router's place in start-up: after every module, since its guard reads the account's state
// holders. Made once over the routes of the features; it starts the restore of the stored session at
// once, and its router is made when the root view first asks for it.
void registerRouter(ServiceLocator& locator, const std::vector<FeatureEntry>& features)
{
    // The isRegistered checks let a shorter feature list work: without home the frame is a default
    // TabFrame, without an AccountGate the account is null. With home present, this lookup builds
    // the HomeShell during start-up. The two callbacks look up their cubits when called, so
    // neither cubit is created here by them.
    const auto provider = std::make_shared<const RouterProvider>(RouterProvider::Dependencies{
        .routes = routesOf(features),
        .users = locator.get<AppUserCubit>(),
        .account = locator.isRegistered<AccountGate>() ? locator.get<AccountGate>() : nullptr,
        .connect = [&locator] { locator.get<AppSocketCubit>()->connect(); },
        .loadConfigurations = [&locator] { locator.get<AppConfigurationCubit>()->loadConfigurations(); },
        .tabFrame = locator.isRegistered<HomeShell>() ? locator.get<HomeShell>()->tabFrame() : AppRouter::TabFrame{},
    });
    // The lambda's copy of the shared pointer keeps the provider alive after this function
    // returns, until the router is asked for.
    locator.registerLazySingleton<AppRouter>([provider, &locator] { return provider->router(locator); });
}

// The bus announces new messages in the language saved when each one arrives.
std::shared_ptr<const AppLocalizations> savedLanguageTexts()
{
    // With no saved language the texts are English. Nothing is cached here, so a language change
    // applies from the next call.
    return lookupAppLocalizations(LanguageProvider::savedFullLanguageCode().value_or(QStringLiteral("en")));
}

} // namespace

std::vector<FeatureEntry> featureEntries()
{
    // Library stands before home because HomeBloc uses two of its use cases. The list also fixes
    // the order in which boxes are opened.
    return {
        authFeature(),
        libraryFeature(),
        projectFeature(),
        serviceFeature(),
        scholarshipFeature(),
        paymentFeature(),
        chatFeature(),
        notificationFeature(),
        homeFeature(),
        settingsFeature(),
    };
}

QCoro::Task<Result<void>> initServices(ServiceLocator& locator)
{
    // The box store is needed by initDependencies as soon as this function returns, to open the
    // features' boxes.
    locator.registerSingleton<BoxStore>(std::make_shared<BoxStore>());

    // SecureStore is one of the platform services, so registerPlatformServices has to run before
    // this.
    const auto secureStorage = std::make_shared<SecureStorageService>(locator.get<SecureStore>());
    locator.registerSingleton<SecureStorageService>(secureStorage);

    ResearchService::Dependencies dependencies{locator.get<AppConfig>(), secureStorage, locator.get<UrlLauncher>()};
    std::shared_ptr<ResearchService> research;
    // An exception from initialise becomes the error half of the result, so callers have one error
    // path to handle. The box store and the secure storage stay registered in that case.
    try {
        research = ResearchService::initialise(dependencies);
    } catch (...) {
        co_return std::unexpected(failureFrom(std::current_exception()));
    }
    locator.registerSingleton<ResearchService>(research);
    // This has to be lazy: PushNotificationService and AppInternetConnectionCubit are registered
    // further down, and AppUserCubit is not registered in this function at all. An eager build
    // here would look them up too early.
    locator.registerLazySingleton<AppSocketCubit>([&locator] {
        return std::make_shared<AppSocketCubit>(AppSocketCubit::Dependencies{
            .research = locator.get<ResearchService>(),
            .secureStorage = locator.get<SecureStorageService>(),
            .pushNotifications = locator.get<PushNotificationService>(),
            .users = locator.get<AppUserCubit>(),
            .texts = savedLanguageTexts,
            .timings = {},
            .connectivity = locator.get<AppInternetConnectionCubit>(),
        });
    });

    locator.registerLazySingleton<AppAskAiCubit>(
        [&locator] { return std::make_shared<AppAskAiCubit>(locator.get<ResearchService>()); });
    locator.registerLazySingleton<AppConfigurationCubit>(
        [&locator] { return std::make_shared<AppConfigurationCubit>(locator.get<ResearchService>()); });

    const auto push = std::make_shared<PushNotificationService>(PushNotificationService::Dependencies{
        .cloudMessaging = locator.get<CloudMessaging>(),
        .desktopNotifications = locator.get<DesktopNotifications>(),
        .permission = locator.get<NotificationPermission>(),
        .appUserModelId = {},
    });
    // Registered before the wait below, so code that runs while this coroutine is suspended can
    // already look it up.
    locator.registerSingleton<PushNotificationService>(push);
    co_await push->initLocalNotification();

    // The checker shares the one ResearchService built above. The lazy factories below capture the
    // finished objects by value and need no lookup of their own.
    const auto checker = std::make_shared<ConnectionCheckerImpl>(locator.get<NetworkReachability>(), research);
    locator.registerSingleton<ConnectionChecker>(checker);
    locator.registerLazySingleton<AppInternetConnectionCubit>(
        [checker] { return std::make_shared<AppInternetConnectionCubit>(checker); });
    locator.registerLazySingleton<FileDownloads>(
        [research] { return std::make_shared<FileDownloads>(FileDownloads::Dependencies{.research = research}); });
    locator.registerLazySingleton<ImageLoader>(
        [research] { return std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = research}); });
    co_return Result<void>();
}

// The feature list is taken by value so that it lives in the coroutine's frame across the waits; a
// reference to a temporary list would dangle. The locator is a reference, and the caller keeps it
// alive until the task ends.
QCoro::Task<Result<void>> initDependencies(ServiceLocator& locator, std::vector<FeatureEntry> features)
{
    if (auto services = co_await initServices(locator); !services) {
        co_return services;
    }
    const auto boxes = locator.get<BoxStore>();
    // Three cases pass through this loop. Library names a box and is personal, so the box is
    // opened as Personal and handed to its registration. Home names none, so its registration gets
    // a null box. Payment names a box but has an empty registration, so the box is opened and the
    // call is skipped.
    for (const FeatureEntry& feature : features) {
        const QString name = QString::fromLatin1(feature.name);
        std::shared_ptr<Box> box;
        if (!feature.box.isEmpty()) {
            auto opened = co_await boxes->openBox(feature.box, feature.personal ? BoxContent::Personal : BoxContent::Shared,
                                                  feature.boxFormat);
            if (!opened) {
                // The original kind is kept so callers can still branch on it; only the message is
                // extended with the name of the box.
                const Failure failure{opened.error().kind, QStringLiteral("The box %1 cannot be opened: %2")
                                                                .arg(feature.box, opened.error().message)};
                qCWarning(lcStartup).noquote() << QStringLiteral("[Startup] ❌ %1: %2").arg(name, failure.message);
                co_return std::unexpected(failure);
            }
            // This pointer goes out of scope with the iteration. A feature that needs the box
            // later keeps a copy, as the library's local source factory does.
            box = std::move(*opened);
        }
        if (feature.registration) {
            feature.registration(locator, box);
        }
        qCDebug(lcStartup).noquote() << QStringLiteral("[Startup] ✅ %1").arg(name);
    }
    // Toasts over the window: the features' notices and confirmations.
    locator.registerSingleton<ToastPresenter>(std::make_shared<OverlayToastPresenter>());
    // The entries' start hooks are not called in this function, so the bus syncs do not begin
    // listening here.
    registerRouter(locator, features);
    co_return Result<void>();
}

} // namespace velmora
