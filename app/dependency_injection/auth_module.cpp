/*
 * Declares the account feature: its pages and the services behind them. The routes are built along
 * with the entry, before the registration in it has run, so their builders look services up only
 * when a page is requested. The registration chains lookups through the locator: AuthBloc asks for
 * use cases, a use case for the repository, the repository for its two sources. Those inner links
 * are factories, while the refresh scheduler, the user holder, AuthBloc and the gate exist once
 * and are shared by whoever asks.
 */
#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/config/app_config.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "core/route/account_gate.h"
#include "core/route/page_services.h"
#include "core/route/placeholder_page.h"
#include "core/route/route_arguments.h"
#include "core/services/push_notification/push_notification_service.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/data/token_refresh_scheduler.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/bloc/auth_account_gate.h"
#include "features/auth/presentation/bloc/auth_bloc.h"
#include "features/auth/presentation/pages/complete_profile_page.h"
#include "features/auth/presentation/pages/forgot_password_page.h"
#include "features/auth/presentation/pages/get_started_page.h"
#include "features/auth/presentation/pages/reset_password_page.h"
#include "features/auth/presentation/pages/sign_in_page.h"
#include "features/auth/presentation/pages/signout_page.h"
#include "features/auth/presentation/pages/signup_page.h"
#include "features/auth/presentation/pages/verify_account_page.h"
#include "features/settings/presentation/bloc/settings_bloc.h"

namespace velmora {

namespace {

// Registers a use case that can be built from an AuthRepository alone. The repository is looked up
// when the use case is made, not here, so it may be registered later. The lambda refers to the
// locator itself, which must therefore outlive the factories it holds.
template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<AuthRepository>()); });
}

// A public account page made with the account's state holder and its services. While the holder is
// not registered (a router of its own in a test), the placeholder stands in.
RouteDefinition accountRoute(
    const QString& path, const QString& page,
    std::function<QWidget*(const PageRequest&, std::shared_ptr<AuthBloc>, AccountPageServices)> make)
{
    // The builder keeps its own copies of the path, the page name and the maker, since it runs
    // after this call has returned.
    return {.path = path,
            .navigator = rootNavigatorKey,
            .build =
                [path, page, make = std::move(make)](const PageRequest& request) {
                    // Tested at each build, not once when the routes are made: the same route
                    // gives the placeholder before AuthBloc is registered and the real page after.
                    if (!request.locator.isRegistered<AuthBloc>()) {
                        return RoutePage{new PlaceholderPage(path, page, {}, connectivityOf(request))};
                    }
                    // AppConfig may be missing on its own; the page is then still made, with a
                    // null config.
                    AccountPageServices services{
                        .connectivity = connectivityOf(request),
                        .config = request.locator.isRegistered<AppConfig>() ? request.locator.get<AppConfig>() : nullptr};
                    return RoutePage{make(request, request.locator.get<AuthBloc>(), std::move(services))};
                },
            .isPublic = true};
}

// The short form, for a page that needs nothing from the request. Page's constructor must take the
// bloc and then the services. Naming the type in angle brackets picks this overload, which wraps
// the constructor in a maker and hands it to the function above.
template <class Page>
RouteDefinition accountRoute(const QString& path, const QString& page)
{
    return accountRoute(path, page, [](const PageRequest&, std::shared_ptr<AuthBloc> bloc, AccountPageServices services) {
        return new Page(std::move(bloc), std::move(services));
    });
}

// The sign-out page is shown to a signed-in person only: a signed-out one is sent on to "/".
RouteDefinition signoutRoute()
{
    // accountRoute marks what it makes as public, so the flag is turned off afterwards; the
    // placeholder fallback stays in place.
    RouteDefinition route = accountRoute<SignoutPage>(QStringLiteral("/signout"), QStringLiteral("SignoutPage"));
    route.isPublic = false;
    return route;
}

// The profile wizard, made with the settings' holder too: while either is not registered, the
// placeholder stands in.
RouteDefinition completeProfileRoute()
{
    return {.path = QStringLiteral("/complete-profile"),
            .navigator = rootNavigatorKey,
            .build =
                [](const PageRequest& request) {
                    ServiceLocator& locator = request.locator;
                    // Only these two are tested. The user holder, the push service and the
                    // connectivity holder are looked up without a test, so a setup that registers
                    // both blocs must provide them as well.
                    if (!locator.isRegistered<AuthBloc>() || !locator.isRegistered<SettingsBloc>()) {
                        return RoutePage{new PlaceholderPage(QStringLiteral("/complete-profile"),
                                                             QStringLiteral("CompleteProfilePage"), {},
                                                             connectivityOf(request))};
                    }
                    return RoutePage{new CompleteProfilePage(CompleteProfileArguments::read(request.state),
                                                             {.auth = locator.get<AuthBloc>(),
                                                              .users = locator.get<AppUserCubit>(),
                                                              .push = locator.get<PushNotificationService>(),
                                                              .connectivity = locator.get<AppInternetConnectionCubit>(),
                                                              .settings = locator.get<SettingsBloc>()})};
                },
            .isPublic = true};
}

// The public pages, and the sign-out.
std::vector<RouteDefinition> authRoutes()
{
    // Verify-email and reset-password bring a maker of their own because they need values from the
    // route state, which the short form does not pass on.
    return {
        accountRoute<GetStartedPage>(QStringLiteral("/"), QStringLiteral("GetStartedPage")),
        accountRoute<SignInPage>(QStringLiteral("/signin"), QStringLiteral("SignInPage")),
        signoutRoute(),
        accountRoute<SignupPage>(QStringLiteral("/signup"), QStringLiteral("SignupPage")),
        accountRoute(QStringLiteral("/verify-email"), QStringLiteral("VerifyAccountPage"),
                     [](const PageRequest& request, std::shared_ptr<AuthBloc> bloc, AccountPageServices services) {
                         return new VerifyAccountPage(VerifyEmailArguments::read(request.state), std::move(bloc),
                                                      std::move(services));
                     }),
        completeProfileRoute(),
        accountRoute<ForgotPasswordPage>(QStringLiteral("/forgot-password"), QStringLiteral("ForgotPasswordPage")),
        accountRoute(QStringLiteral("/reset-password"), QStringLiteral("ResetPasswordPage"),
                     [](const PageRequest& request, std::shared_ptr<AuthBloc> bloc, AccountPageServices services) {
                         return new ResetPasswordPage(Secret(ResetPasswordArguments::read(request.state).signupToken),
                                                      std::move(bloc), std::move(services));
                     }),
    };
}

} // namespace

// The account feature ("initAuth"). Its box keeps reference lists (countries, programs) that are no
// one's own, so sign-out leaves it. The refresh schedule is one for the run and starts observing the
// session at once; sources, repository and use cases are made anew on each lookup and hold no state.
FeatureEntry authFeature()
{
    // There is no start hook: the part that has to run from the beginning, the refresh scheduler,
    // is already made during registration.
    return {
        .name = "initAuth",
        .box = BoxNames::auth,
        .personal = false,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                // Made right here and not on first lookup, so ResearchService must be registered
                // before this runs.
                locator.registerSingleton<TokenRefreshScheduler>(
                    std::make_shared<TokenRefreshScheduler>(locator.get<ResearchService>()->authClient()));
                locator.registerFactory<AuthRemoteDataSource>([&locator] {
                    // Each new source is handed the same scheduler; if that were a factory too,
                    // each source would bring a schedule of its own.
                    return std::make_shared<AuthRemoteDataSourceImpl>(locator.get<ResearchService>(),
                                                                      locator.get<TokenRefreshScheduler>());
                });
                // The box is captured by value, so this shared pointer keeps it alive for as long
                // as the factory can be called.
                locator.registerFactory<AuthLocalDataSource>([box] { return std::make_shared<AuthLocalDataSourceImpl>(box); });
                locator.registerFactory<AuthRepository>([&locator] {
                    // Two repositories have no source object in common, only the box and the
                    // scheduler beneath the sources.
                    return std::make_shared<AuthRepositoryImpl>(locator.get<AuthRemoteDataSource>(),
                                                                locator.get<AuthLocalDataSource>());
                });
                registerUseCase<UserSignUp>(locator);
                registerUseCase<UserSignIn>(locator);
                registerUseCase<UserSignOut>(locator);
                registerUseCase<CurrentUser>(locator);
                registerUseCase<UserResetPassword>(locator);
                registerUseCase<UserGoogleAuth>(locator);
                registerUseCase<UserAccountExist>(locator);
                registerUseCase<UserAccountVerify>(locator);
                registerUseCase<UserResendVerificationCode>(locator);
                registerUseCase<UserUpdateAccount>(locator);
                registerUseCase<GetPrograms>(locator);
                registerUseCase<GetCountries>(locator);
                // Built from the box store, not from this feature's box. As a singleton it is the
                // same object for AuthBloc, the profile wizard and the chat pages, so they all
                // look at one user.
                locator.registerLazySingleton<AppUserCubit>(
                    [&locator] { return std::make_shared<AppUserCubit>(locator.get<BoxStore>()); });
                // The body runs at the first lookup, so AppSocketCubit needs to be registered only
                // by then. That one lookup runs twelve use case factories, and each makes a
                // repository with two sources: 12 repositories and 24 sources over one box and one
                // scheduler.
                locator.registerLazySingleton<AuthBloc>([&locator] {
                    // Designated initializers must follow the order in which the struct declares
                    // its members, so a new use case has to take the same place in both.
                    return std::make_shared<AuthBloc>(AuthBloc::Dependencies{
                        .useCases = {.accountExist = locator.get<UserAccountExist>(),
                                     .signUp = locator.get<UserSignUp>(),
                                     .signIn = locator.get<UserSignIn>(),
                                     .signOut = locator.get<UserSignOut>(),
                                     .currentUser = locator.get<CurrentUser>(),
                                     .resetPassword = locator.get<UserResetPassword>(),
                                     .googleAuth = locator.get<UserGoogleAuth>(),
                                     .accountVerify = locator.get<UserAccountVerify>(),
                                     .resendVerificationCode = locator.get<UserResendVerificationCode>(),
                                     .updateAccount = locator.get<UserUpdateAccount>(),
                                     .getPrograms = locator.get<GetPrograms>(),
                                     .getCountries = locator.get<GetCountries>()},
                        .users = locator.get<AppUserCubit>(),
                        .bus = locator.get<AppSocketCubit>(),
                    });
                });
                // The route guard's side of AuthBloc: the router starts the restore through it.
                locator.registerLazySingleton<AccountGate>(
                    [&locator] { return std::make_shared<AuthAccountGate>(locator.get<AuthBloc>()); });
            },
        .routes = authRoutes(),
    };
}

} // namespace velmora
