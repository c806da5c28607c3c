#include "core/common/cubits/app_user_cubit.h"
#include "core/services/research/research_service.h"
#include "dependency_injection/feature_modules.h"
#include "features/settings/data/repositories/setting_repository_impl.h"
#include "features/settings/data/source/remote/settings_remote_data_source_impl.h"
#include "features/settings/domain/usecases/settings_use_cases.h"
#include "features/settings/presentation/bloc/settings_bloc.h"

namespace velmora {

namespace {

template <class UseCase>
void registerUseCase(ServiceLocator& locator)
{
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<SettingsRepository>()); });
}

} // namespace

// Settings ("initSettings"): its profile operations always go to the server, so there is no box.
// Source, repository and use cases are made anew on each lookup; the one SettingsBloc lives for the run.
FeatureEntry settingsFeature()
{
    return {
        .name = "initSettings",
        .box = {},
        .personal = false,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>&) {
                locator.registerFactory<SettingsRemoteDataSource>(
                    [&locator] { return std::make_shared<SettingsRemoteDataSourceImpl>(locator.get<ResearchService>()); });
                locator.registerFactory<SettingsRepository>(
                    [&locator] { return std::make_shared<SettingRepositoryImpl>(locator.get<SettingsRemoteDataSource>()); });
                registerUseCase<GetUserProfile>(locator);
                registerUseCase<UpdateUserProfile>(locator);
                registerUseCase<ChangePassword>(locator);
                locator.registerLazySingleton<SettingsBloc>([&locator] {
                    return std::make_shared<SettingsBloc>(SettingsBloc::Dependencies{
                        .users = locator.get<AppUserCubit>(),
                        .changePassword = locator.get<ChangePassword>(),
                        .getUserProfile = locator.get<GetUserProfile>(),
                        .updateUserProfile = locator.get<UpdateUserProfile>(),
                    });
                });
            },
    };
}

} // namespace velmora
