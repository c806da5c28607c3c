#pragma once

#include "core/common/entity/chat_usage.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ChatUsage`.
struct ChatUsageModel {
    static ChatUsage fromJson(const Json& json);
    static Json toJson(const ChatUsage& record);
};

} // namespace velmora
