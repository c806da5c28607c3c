#include "core/common/cubits/app_service_cubit.h"
#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// Services and the person's orders.
FeatureEntry serviceFeature()
{
    return {
        .name = "initService",
        .box = BoxNames::service,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>&) {
                locator.registerLazySingleton<AppServiceCubit>([] { return std::make_shared<AppServiceCubit>(); });
            },
    };
}

} // namespace velmora
