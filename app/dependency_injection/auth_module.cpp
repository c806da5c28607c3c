#include "core/common/cubits/app_socket_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "core/route/account_gate.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/auth/data/datasources/auth_local_data_source.h"
#include "features/auth/data/datasources/auth_remote_data_source.h"
#include "features/auth/data/repositories/auth_repository_impl.h"
#include "features/auth/data/token_refresh_scheduler.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/presentation/bloc/auth_account_gate.h"
#include "features/auth/presentation/bloc/auth_bloc.h"

namespace velmora {

namespace {

template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<AuthRepository>()); });
}

} // namespace

// The account feature ("initAuth"). Its box keeps reference lists (countries, programs) that are no
// one's own, so sign-out leaves it. The refresh schedule is one for the run and starts observing the
// session at once; sources, repository and use cases are made anew on each lookup and hold no state.
FeatureEntry authFeature()
{
    return {
        .name = "initAuth",
        .box = BoxNames::auth,
        .personal = false,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>& box) {
                locator.registerSingleton<TokenRefreshScheduler>(
                    std::make_shared<TokenRefreshScheduler>(locator.get<ResearchService>()->authClient()));
                locator.registerFactory<AuthRemoteDataSource>([&locator] {
                    return std::make_shared<AuthRemoteDataSourceImpl>(locator.get<ResearchService>(),
                                                                      locator.get<TokenRefreshScheduler>());
                });
                locator.registerFactory<AuthLocalDataSource>([box] { return std::make_shared<AuthLocalDataSourceImpl>(box); });
                locator.registerFactory<AuthRepository>([&locator] {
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
                locator.registerLazySingleton<AppUserCubit>(
                    [&locator] { return std::make_shared<AppUserCubit>(locator.get<BoxStore>()); });
                locator.registerLazySingleton<AuthBloc>([&locator] {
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
    };
}

} // namespace velmora
