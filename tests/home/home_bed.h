#pragma once

// The home shell over the routes of the application: the signed-in demo person from the in-process
// stand-in, the real bus holder, the shell's frame, bell and drawer, in a themed window of a chosen
// width. Every location is shown as asked (the guard has its own tests).

#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "core/network/connection_checker.h"
#include "core/common/layout/v_layout.h"
#include "core/route/app_router.h"
#include "core/route/router_state.h"
#include "core/services/images/image_loader.h"
#include "core/services/push_notification/notification_permission_prompt.h"
#include "dependency_injection/feature_modules.h"
#include "dependency_injection/init_dependencies.h"
#include "dependency_injection/service_locator.h"
#include "features/home/home_shell.h"

#include "async.h"
#include "bus_testbed.h"
#include "fakes/fake_notification_permission.h"
#include "themed_window.h"

#include <QTemporaryDir>

namespace velmora::test {

// A network check that never reports: the scaffold shows no connectivity notice.
class QuietConnection final : public ConnectionChecker {
public:
    std::unique_ptr<ConnectionStatusStream> status() override { return std::make_unique<ConnectionStatusStream>(); }
};

struct HomeBed {
    explicit HomeBed(QSize size = QSize(1200, 800), const QString& language = QStringLiteral("en"),
                     Brightness brightness = Brightness::light)
        : window(brightness, language, size)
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
        notificationFeature().registration(
            locator, await(boxes->openBox(BoxNames::notification, BoxContent::Personal)).value());
        // The cards and the drawer open conversations.
        locator.registerSingleton<AppConfigurationCubit>(std::make_shared<AppConfigurationCubit>(bus.service));
        chatFeature().registration(locator, await(boxes->openBox(BoxNames::chat, BoxContent::Personal)).value());
        locator.registerSingleton<NotificationPermissionPrompt>(std::make_shared<NotificationPermissionPrompt>(
            NotificationPermissionPrompt::Dependencies{.permission = permission, .push = bus.push, .sendDeviceToken = {}}));
        locator.registerSingleton<ImageLoader>(
            std::make_shared<ImageLoader>(ImageLoader::Dependencies{.research = bus.service, .cacheFolder = cache.path()}));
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
        window.column->setContentsMargins(0, 0, 0, 0);
        window.column->addWidget(router->rootNavigator(), 1);
    }

    ~HomeBed()
    {
        window.hide();
        shell.reset();
        sl().reset();
    }

    // The shell fills the window's height, as it does in the application's window.
    [[nodiscard]] bool show()
    {
        const bool ready = window.showReady();
        window.column->setStretch(window.column->count() - 1, 0);
        QCoreApplication::processEvents();
        return ready;
    }

    QString location() const { return router->state().location; }

    template <class T>
    T* find(const QString& name = {}) const
    {
        return window.findChild<T*>(name);
    }

    BusTestbed bus;
    qint64 partnerId = 0;
    std::shared_ptr<AppSocketCubit> socket;
    std::shared_ptr<FakeNotificationPermission> permission = std::make_shared<FakeNotificationPermission>();
    QTemporaryDir cache;
    std::shared_ptr<BoxStore> boxes = std::make_shared<BoxStore>(cache.path() + QStringLiteral("/boxes"));
    ServiceLocator locator;
    std::shared_ptr<HomeShell> shell;
    std::shared_ptr<AppRouter> router;
    ThemedWindow window;
    QStringList shown;
};

} // namespace velmora::test
