#pragma once

#include "core/common/entity/chat_llm.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ChatLlm`.
struct ChatLlmModel {
    static ChatLlm fromJson(const Json& json);
    static Json toJson(const ChatLlm& record);
};

} // namespace velmora
