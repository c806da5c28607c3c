#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// The account feature; its cache of reference lists lives in "authBox".
QCoro::Task<Result<void>> initAuth(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::auth);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    co_return Result<void>();
}

} // namespace velmora
