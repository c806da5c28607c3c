#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// Payments; their cache lives in "paymentBox".
QCoro::Task<Result<void>> initPayment(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::payment);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    co_return Result<void>();
}

} // namespace velmora
