#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// Services and orders; their cache lives in "serviceBox".
QCoro::Task<Result<void>> initService(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::service);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    co_return Result<void>();
}

} // namespace velmora
