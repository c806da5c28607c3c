/*
 * Decides where each location may lead and builds the router that asks. The constructor collects
 * the public paths and then starts the session check; router() hands the router a copy of this
 * object as its redirect, and each state of the user holder makes the router refresh. With an
 * account gate the router starts without a location and is sent to "/" after the restore; without
 * one it starts there. On "/home" the guard also starts the connection and the configuration load,
 * so running it has effects.
 */
#include "core/route/router_provider.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/route/account_gate.h"
#include "core/route/router_refresh_stream.h"

#include <QTimer>

namespace velmora {

RouterProvider::RouterProvider(Dependencies dependencies) : dependencies_(std::move(dependencies))
{
    for (const RouteDefinition& route : dependencies_.routes) {
        if (route.isPublic) {
            publicPaths_ << route.path;
        }
    }
    if (dependencies_.account) {
        dependencies_.account->checkSignedIn();
    }
}

std::optional<QString> RouterProvider::guard(const RouterState& state) const
{
    const QString& path = state.path;
    const auto* signedIn = dependencies_.users->stateAs<AppUserSignedIn>();
    const bool isPublic = publicPaths_.contains(path);

    // This comes before the signed-in test, because during loading a user not yet restored would
    // look signed out and be sent to "/".
    if (dependencies_.account && dependencies_.account->isLoading()) {
        return std::nullopt;
    }
    if (!signedIn && !isPublic) {
        return QStringLiteral("/");
    }
    if (signedIn && path == QLatin1String("/home")) {
        if (dependencies_.connect) {
            dependencies_.connect();
        }
        if (dependencies_.loadConfigurations) {
            dependencies_.loadConfigurations();
        }
    }
    if (!signedIn || !isPublic) {
        return std::nullopt;
    }
    const User& user = signedIn->user;
    const bool completingProfile = path == QLatin1String("/complete-profile");
    const std::optional<QString> email = user.partner ? user.partner->email : std::nullopt;
    if (!user.verified && !completingProfile && email && !email->isEmpty()) {
        return locationWithQuery(QStringLiteral("/verify-email"), QStringLiteral("email"), *email);
    }
    if (!user.accountSetupCompleted) {
        return QStringLiteral("/complete-profile");
    }
    if (!completingProfile) {
        return QStringLiteral("/home");
    }
    return std::nullopt;
}

std::shared_ptr<AppRouter> RouterProvider::router(ServiceLocator& locator) const
{
    // The copy keeps the redirect valid after this object is gone.
    const RouterProvider self = *this;
    const QString start = QStringLiteral("/");
    auto router = std::make_shared<AppRouter>(AppRouter::Config{
        .routes = dependencies_.routes,
        .redirect = [self](const RouterState& state) { return self.guard(state); },
        .tabFrame = dependencies_.tabFrame,
        .locator = locator,
        .initialLocation = dependencies_.account ? std::nullopt : std::optional<QString>(start),
    });
    auto* refresh = new RouterRefreshStream(*dependencies_.users, router.get());
    QObject::connect(refresh, &RouterRefreshStream::notified, router.get(), &AppRouter::refresh);
    if (dependencies_.account) {
        AppRouter* shown = router.get();
        // After the step that ended the restore, as the refreshes are: the refresh for the user it
        // pushed finds nothing shown, so the start actions run once. A location asked for meanwhile stays.
        dependencies_.account->whenRestored(shown, [shown, start] {
            // With the router as context, the call is dropped if the router goes first.
            QTimer::singleShot(0, shown, [shown, start] {
                if (!shown->topPage()) {
                    shown->go(start);
                }
            });
        });
    }
    return router;
}

RoutePage RouterProvider::buildPage(QWidget* content, TransitionType kind, const QString& viewStateKey)
{
    return {content, &PageTransition::of(kind), viewStateKey};
}

} // namespace velmora
