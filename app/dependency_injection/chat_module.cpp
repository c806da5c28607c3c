#include "core/common/cubits/app_chat_cubit.h"
#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// Research chat: the person's channels and messages.
FeatureEntry chatFeature()
{
    return {
        .name = "initChat",
        .box = BoxNames::chat,
        .personal = true,
        .registration =
            [](ServiceLocator& locator, const std::shared_ptr<Box>&) {
                // A factory: each holder of it (the root view, each chat screen) keeps its own.
                locator.registerFactory<AppChatCubit>([] { return std::make_shared<AppChatCubit>(); });
            },
        .provides = {fromLocator<AppChatCubit>()},
    };
}

} // namespace velmora
