// The entry of the application code: configuration, wiring, root window.

#include "app_entry.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/config/app_config.h"
#include "core/config/config_asset.h"
#include "core/error/exceptions.h"
#include "core/services/research/api/google_sign_in.h"
#include "core/services/research/research_service.h"
#include "core/route/app_router.h"
#include "core/theme/app_fonts.h"
#include "core/utils/first_paint_logger.h"
#include "core/utils/logging.h"
#include "dependency_injection/init_dependencies.h"
#include "dependency_injection/platform_services.h"
#include "dependency_injection/service_locator.h"
#include "root/my_app.h"
#include "root/startup_failure.h"
#include "root/window_frame.h"

#include <QCoreApplication>
#include <QMainWindow>

namespace velmora {

namespace {

// Start-up, in order. It returns once the root view is in the window.
QCoro::Task<Result<void>> main(QMainWindow& window, ServiceLocator& locator)
{
    auto config = loadConfigAsset();
    if (!config) {
        co_return std::unexpected(config.error());
    }
    locator.registerSingleton<AppConfig>(*config);

    // The host shows the window as soon as the entry returns, while the services are still being
    // wired: its size and place are set now, before the first suspension, so it never jumps.
    prepareWindow(window);

    const std::vector<FeatureEntry> features = featureEntries();
    if (auto wired = co_await initDependencies(locator, features); !wired) {
        co_return wired;
    }

    locator.get<ResearchService>()->googleSignIn().initialize(
        locator.get<AppConfig>()->value(config_keys::kGoogleDesktopClientId));

    auto* root = new MyApp(window, locator, features);
    // What the first frame shows: no page while the stored session is checked, never the signed-out
    // pages for a person signed in on this machine.
    FirstPaintLogger::watch(root, [router = std::weak_ptr(locator.get<AppRouter>())] {
        const auto shown = router.lock();
        const QString location = shown ? shown->state().location : QString();
        return QStringLiteral("[Velmora] Main window shown: ")
               + (location.isEmpty() ? QStringLiteral("no page yet") : location);
    });
    co_return Result<void>();
}

// Runs start-up to its end; a failure, or anything thrown, stops the application with its text.
QCoro::Task<> startApplication(QMainWindow& window, ServiceLocator& locator)
{
    Result<void> started;
    try {
        started = co_await main(window, locator);
    } catch (...) {
        started = std::unexpected(failureFrom(std::current_exception()));
    }
    if (!started) {
        reportStartupFailure(window, started.error().message);
    }
}

// When the event loop is about to end: a clearing under way finishes, then the root view goes (with
// its pages and the preference providers it made), then the locator's services in the reverse order of their
// registration. So timers, sockets, the network manager and the box workers all end while
// QApplication still exists.
void endWithTheEventLoop(QMainWindow& window, ServiceLocator& locator)
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &window, [&window, &locator] {
        if (locator.isRegistered<AppUserCubit>()) {
            locator.get<AppUserCubit>()->finishClearing();
        }
        delete window.takeCentralWidget();
        locator.reset();
        qCInfo(lcApp).noquote() << "[Velmora] Every service ended";
    });
}

} // namespace

} // namespace velmora

extern "C" Q_DECL_EXPORT int velmora_app_main(QMainWindow* window, int /*argc*/, char** /*argv*/)
{
    velmora::ServiceLocator& locator = velmora::sl();
    velmora::app_fonts::registerInBackground();
    velmora::endWithTheEventLoop(*window, locator);
    velmora::registerPlatformServices(locator);
    // Start-up goes on in the host's event loop; the task runs to its end on its own.
    [[maybe_unused]] auto startup = velmora::startApplication(*window, locator);
    return 0;
}
