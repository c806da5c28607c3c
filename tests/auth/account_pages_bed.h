#pragma once

// The account pages as the application shows them: the real AuthBloc over the stand-in, the route
// table with its real guard, in a themed window that shows the root navigator.

#include "core/route/app_router.h"
#include "core/route/navigator.h"
#include "core/route/router_provider.h"
#include "dependency_injection/init_dependencies.h"
#include "dependency_injection/service_locator.h"
#include "features/auth/presentation/bloc/auth_account_gate.h"

#include "async.h"
#include "auth_testbed.h"
#include "fakes/recording_toast_presenter.h"
#include "themed_window.h"

#include <QCoreApplication>

namespace velmora::test {

struct AccountPagesBed {
    explicit AccountPagesBed(const QString& language = QStringLiteral("en"))
        : window(Brightness::light, language, QSize(1100, 800)),
          provider(RouterProvider::Dependencies{.routes = routesOf(featureEntries()),
                                                .users = auth.users,
                                                .account = std::make_shared<AuthAccountGate>(auth.bloc),
                                                .connect = [] {},
                                                .loadConfigurations = [] {}})
    {
        locator.registerSingleton<AuthBloc>(auth.bloc);
        sl().registerSingleton<ToastPresenter>(toasts);
    }
    ~AccountPagesBed() { sl().reset(); }

    // Shows the router's navigator at `location`, once the start-up restore found nobody.
    [[nodiscard]] bool showAt(const QString& location)
    {
        router = provider.router(locator);
        window.column->setContentsMargins(0, 0, 0, 0);
        window.column->addWidget(router->rootNavigator(), 1);
        if (!window.showReady()) {
            return false;
        }
        // The router starts at the landing page once the restore found nobody.
        if (!waitUntil([this] { return router->topPage() != nullptr; })) {
            return false;
        }
        if (router->state().location != location) {
            router->go(location);
            QCoreApplication::processEvents();
        }
        return true;
    }

    QString path() const { return router->state().path; }

    template <class Page>
    Page* page() const
    {
        return qobject_cast<Page*>(router->rootNavigator()->topPage());
    }

    AuthTestbed auth;
    ThemedWindow window;
    ServiceLocator locator;
    RouterProvider provider;
    std::shared_ptr<AppRouter> router;
    std::shared_ptr<RecordingToastPresenter> toasts = std::make_shared<RecordingToastPresenter>();
};

} // namespace velmora::test
