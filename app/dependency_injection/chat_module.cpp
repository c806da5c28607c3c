#include "core/common/cubits/app_chat_cubit.h"
#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"
#include "dependency_injection/service_locator.h"

namespace velmora {

// Research chat; its cache lives in "chatBox".
QCoro::Task<Result<void>> initChat(ServiceLocator& locator)
{
    const auto box = co_await openModuleBox(locator, BoxNames::chat);
    if (!box) {
        co_return std::unexpected(box.error());
    }
    // A factory: each holder of it (the root view, each chat screen) keeps its own.
    locator.registerFactory<AppChatCubit>([] { return std::make_shared<AppChatCubit>(); });
    co_return Result<void>();
}

} // namespace velmora
