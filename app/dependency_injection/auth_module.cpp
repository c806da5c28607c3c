#include "core/common/cubits/app_user_cubit.h"
#include "core/data/box_names.h"
#include "core/data/box_store.h"
#include "dependency_injection/feature_modules.h"
#include "dependency_injection/service_locator.h"

namespace velmora {

// The account feature; its cache of reference lists lives in "authBox".
QCoro::Task<Result<void>> initAuth(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::auth);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    locator.registerLazySingleton<AppUserCubit>(
        [&locator] { return std::make_shared<AppUserCubit>(locator.get<BoxStore>()); });
    co_return Result<void>();
}

} // namespace velmora
