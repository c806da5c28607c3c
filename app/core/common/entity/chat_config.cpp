#include "core/common/entity/chat_config.h"

namespace velmora {

ChatConfig ChatConfig::getDefault()
{
    // The empty model stands in until the user's configuration arrives: no name, default class and rate.
    return ChatConfig{.llm = ChatLlm{}};
}

} // namespace velmora
