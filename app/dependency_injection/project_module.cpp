#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// Research projects; their cache lives in "projectBox".
QCoro::Task<Result<void>> initProject(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::project);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    co_return Result<void>();
}

} // namespace velmora
