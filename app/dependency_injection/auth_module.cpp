#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// The account feature. Its box keeps reference lists (countries, programs) that are no one's own.
FeatureEntry authFeature()
{
    return {
        .name = "initAuth",
        .box = BoxNames::auth,
        .personal = false,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>&) {
                locator.registerLazySingleton<AppUserCubit>(
                    [&locator] { return std::make_shared<AppUserCubit>(locator.get<BoxStore>()); });
            },
        .provides = {fromLocator<AppUserCubit>()},
    };
}

} // namespace velmora
