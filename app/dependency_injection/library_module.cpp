#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// The learning library; its cache lives in "libraryBox".
QCoro::Task<Result<void>> initLibrary(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::library);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    co_return Result<void>();
}

} // namespace velmora
