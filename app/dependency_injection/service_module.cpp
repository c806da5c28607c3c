#include "core/common/cubits/app_service_cubit.h"
#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"
#include "dependency_injection/service_locator.h"

namespace velmora {

// Services and orders; their cache lives in "serviceBox".
QCoro::Task<Result<void>> initService(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::service);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    locator.registerLazySingleton<AppServiceCubit>([] { return std::make_shared<AppServiceCubit>(); });
    co_return Result<void>();
}

} // namespace velmora
