#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// Notifications; their cache lives in "notificationBox".
QCoro::Task<Result<void>> initNotification(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::notification);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    co_return Result<void>();
}

} // namespace velmora
