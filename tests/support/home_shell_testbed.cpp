#include "home_shell_testbed.h"
#include "fakes/quiet_connection.h"

#include "core/common/cubits/app_ask_ai_cubit.h"
#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/config/app_config.h"
#include "core/data/box_names.h"
#include "core/network/connection_checker.h"
#include "core/platform/file_picker.h"
#include "core/route/router_state.h"
#include "core/services/downloads/file_downloads.h"
#include "core/services/images/image_loader.h"
#include "core/services/push_notification/notification_permission_prompt.h"
#include "dependency_injection/feature_modules.h"
#include "dependency_injection/init_dependencies.h"
#include "dependency_injection/service_locator.h"

#include "async.h"
#include "fakes/scripted_file_picker.h"

#include <QDir>

namespace velmora::test {

HomeShellTestbed::HomeShellTestbed()
{
    partnerId = bus.signIn();
    socket = std::shared_ptr<AppSocketCubit>(bus.makeCubit());
    permission->status = NotificationPermissionStatus::Granted;
    for (ServiceLocator* each : {&locator, &sl()}) {
        each->registerSingleton<AppUserCubit>(bus.users);
    }
    locator.registerSingleton<AppSocketCubit>(socket);
    locator.registerSingleton<ResearchService>(bus.service);
    // The settings tab is one of the shell's destinations.
    locator.registerSingleton<AppConfig>(bus.config);
    settingsFeature().registration(locator, nullptr);
    // The bell opens the notification centre.
    locator.registerSingleton<AppInternetConnectionCubit>(
        std::make_shared<AppInternetConnectionCubit>(std::make_shared<QuietConnection>(), std::chrono::milliseconds(0)));
    notificationFeature().registration(locator,
                                       await(boxes->openBox(BoxNames::notification, BoxContent::Personal)).value());
    // The cards and the drawer open conversations, whose composer attaches files.
    locator.registerSingleton<AppConfigurationCubit>(std::make_shared<AppConfigurationCubit>(bus.service));
    locator.registerSingleton<FilePicker>(std::make_shared<ScriptedFilePicker>());
    chatFeature().registration(locator, await(boxes->openBox(BoxNames::chat, BoxContent::Personal)).value());
    // The rail's library item shows the learning hub.
    libraryFeature().registration(locator, await(boxes->openBox(BoxNames::library, BoxContent::Personal)).value());
    // The projects tab opens the creation wizard, whose steps ask the assistant.
    locator.registerSingleton<AppAskAiCubit>(std::make_shared<AppAskAiCubit>(bus.service));
    projectFeature().registration(locator, await(boxes->openBox(BoxNames::project, BoxContent::Personal)).value());
    // The scholarships tab opens the subscription.
    scholarshipFeature().registration(locator, nullptr);
    locator.registerSingleton<NotificationPermissionPrompt>(std::make_shared<NotificationPermissionPrompt>(
        NotificationPermissionPrompt::Dependencies{.permission = permission, .push = bus.push, .sendDeviceToken = {}}));
    locator.registerSingleton<ImageLoader>(
        std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = bus.service, .cacheFolder = cache.path()}));
    // The library's templates and guidelines download into a folder of the bed's.
    locator.registerSingleton<FileDownloads>(std::make_shared<FileDownloads>(FileDownloads::Dependencies{
        .research = bus.service, .downloadFolder = [path = cache.filePath(QStringLiteral("downloads"))]() -> Result<QString> {
            return QDir().mkpath(path) ? Result<QString>(path) : fail(FailureKind::Storage, QStringLiteral("no download folder"));
        }}));
    shell = std::make_shared<HomeShell>(locator);
    router = std::make_shared<AppRouter>(AppRouter::Config{
        .routes = routesOf(featureEntries()),
        .redirect = [](const RouterState&) { return std::optional<QString>(); },
        .tabFrame = shell->tabFrame(),
        .locator = locator,
        .initialLocation = QStringLiteral("/home"),
    });
    locator.registerSingleton<AppRouter>(router);
    QObject::connect(router.get(), &AppRouter::locationChanged, router.get(),
                     [this](const QString& location) { shown << location; });
}

HomeShellTestbed::~HomeShellTestbed()
{
    // The pages' calls end while the pages that wait for them are still there.
    settleCalls(*bus.service);
    shell.reset();
    sl().reset();
}

} // namespace velmora::test
