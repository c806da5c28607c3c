#include "running_app.h"

#include "core/common/cubits/app_configuration_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/config/config_asset.h"
#include "core/platform/url_launcher.h"
#include "dependency_injection/init_dependencies.h"
#include "features/auth/presentation/bloc/auth_bloc.h"

#include "accounts/demo_accounts.h"
#include "async.h"
#include "research_testbed.h"

#include <QFile>
#include <QTest>

namespace velmora::test {

RunningApp::RunningApp(const QByteArray& extraConfiguration, QSize windowSize)
{
    QFile asset(environment.home.filePath(QStringLiteral(".env")));
    if (!asset.open(QIODevice::ReadOnly)) {
        qFatal("cannot read the configuration asset");
    }
    baseConfiguration_ = asset.readAll();
    asset.close();
    reconfigure(extraConfiguration);
    // Links and toasts reach the platform through the process's locator.
    sl().registerSingleton<UrlLauncher>(environment.urlLauncher);
    sl().registerSingleton<ToastPresenter>(toastPresenter);
    const auto wired = await(initDependencies(environment.locator));
    if (!wired) {
        qFatal("start-up failed: %s", qPrintable(wired.error().message));
    }
    // Every arrival home loads the configurations again; the count lets the end wait for the last.
    environment.locator.get<AppConfigurationCubit>()->listen(&loadWatch_, [this](const auto& state) {
        if (dynamic_cast<const AppConfigurationLoading*>(state.get())) {
            ++configurationLoads_;
        } else if (dynamic_cast<const AppConfigurationLoaded*>(state.get())
                   || dynamic_cast<const AppConfigurationError*>(state.get())) {
            --configurationLoads_;
        }
    });
    app = new MyApp(window, environment.locator, featureEntries());
    window.resize(windowSize);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        qFatal("the window was never shown");
    }
}

RunningApp::~RunningApp()
{
    // As the application does before it ends: a clearing under way (a language change) finishes.
    users().finishClearing();
    // No request is left under way when the application goes (a person closing the window at
    // that moment would leave it to the process's end; a test ends many times in one process).
    if (!waitFor([this] { return configurationLoads_ <= 0; })) {
        qWarning("a configuration load was still under way as the application ended");
    }
    settleCalls(*environment.locator.get<ResearchService>());
    // The bus stops listening before the application goes.
    environment.locator.get<AppSocketCubit>()->stop();
    QCoreApplication::processEvents();
    delete app;
    sl().reset();
}

void RunningApp::reconfigure(const QByteArray& extraConfiguration)
{
    const QString path = environment.home.filePath(QStringLiteral(".env"));
    QFile asset(path);
    if (!asset.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || asset.write(baseConfiguration_ + extraConfiguration) < 0) {
        qFatal("cannot write the configuration asset");
    }
    asset.close();
    *environment.locator.get<AppConfig>() = *loadConfigAsset(path).value();
}

bool RunningApp::signIn()
{
    const auto& demo = standin::verifiedDemoAccount();
    await(environment.locator.get<AuthBloc>()->add<AuthSignIn>(QString::fromStdString(demo.email),
                                                                 Secret(QString::fromStdString(demo.password))));
    return waitUntilHomeSettled();
}

bool RunningApp::waitUntilHomeSettled()
{
    // Arriving home starts the bus and the configuration load.
    const auto configurations = environment.locator.get<AppConfigurationCubit>();
    const auto bus = environment.locator.get<AppSocketCubit>();
    return waitFor([&] {
        return router().state().path == u"/home"
            && (configurations->stateAs<AppConfigurationLoaded>() || configurations->stateAs<AppConfigurationError>())
            && bus->stateAs<AppSocketConnected>();
    });
}

AppRouter& RunningApp::router()
{
    return *environment.locator.get<AppRouter>();
}

AppUserCubit& RunningApp::users()
{
    return *environment.locator.get<AppUserCubit>();
}

bool RunningApp::waitFor(const std::function<bool()>& condition) const
{
    return waitUntil(condition);
}

} // namespace velmora::test
