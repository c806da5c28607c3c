#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// Research chat; its cache lives in "chatBox".
QCoro::Task<Result<void>> initChat(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::chat);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    co_return Result<void>();
}

} // namespace velmora
