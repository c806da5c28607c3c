#include "core/route/router_provider.h"

#include "core/common/cubits/app_user_cubit.h"
#include "core/route/account_gate.h"
#include "core/route/router_refresh_stream.h"

namespace velmora {

RouterProvider::RouterProvider(Dependencies dependencies) : dependencies_(std::move(dependencies))
{
    if (dependencies_.account) {
        dependencies_.account->checkSignedIn();
    }
}

const QStringList& RouterProvider::publicPaths()
{
    // "/signout" is a public route but not a public path: a signed-out user is sent on to "/".
    static const QStringList paths{
        QStringLiteral("/"),
        QStringLiteral("/signin"),
        QStringLiteral("/signup"),
        QStringLiteral("/verify-email"),
        QStringLiteral("/complete-profile"),
        QStringLiteral("/forgot-password"),
        QStringLiteral("/reset-password"),
    };
    return paths;
}

std::optional<QString> RouterProvider::guard(const RouterState& state) const
{
    const QString& path = state.path;
    const auto* signedIn = dependencies_.users->stateAs<AppUserSignedIn>();
    const bool isPublic = publicPaths().contains(path);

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
    const RouterProvider self = *this;
    auto router = std::make_shared<AppRouter>(AppRouter::Config{
        .routes = routes(),
        .redirect = [self](const RouterState& state) { return self.guard(state); },
        .tabFrame = dependencies_.tabFrame,
        .locator = locator,
    });
    auto* refresh = new RouterRefreshStream(*dependencies_.users, router.get());
    QObject::connect(refresh, &RouterRefreshStream::notified, router.get(), &AppRouter::refresh);
    return router;
}

RoutePage RouterProvider::buildPage(QWidget* content, TransitionType kind, const QString& viewStateKey)
{
    return {content, &PageTransition::of(kind), viewStateKey};
}

std::vector<RouteDefinition> RouterProvider::routes()
{
    std::vector<RouteDefinition> all = publicRoutes();
    for (RouteDefinition& route : protectedRoutes()) {
        all.push_back(std::move(route));
    }
    return all;
}

std::vector<RouteDefinition> RouterProvider::protectedRoutes()
{
    std::vector<RouteDefinition> all;
    for (auto group : {generalRoutes, tabRoutes, scholarshipRoutes, projectRoutes, libraryRoutes, serviceRoutes,
                       paymentRoutes, notificationRoutes, chatRoutes, settingsRoutes}) {
        for (RouteDefinition& route : group()) {
            all.push_back(std::move(route));
        }
    }
    return all;
}

} // namespace velmora
