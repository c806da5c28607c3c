#pragma once

#include "core/common/entity/chat_config.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ChatConfig`.
struct ChatConfigModel {
    static ChatConfig fromJson(const Json& json);
    static Json toJson(const ChatConfig& record);
};

} // namespace velmora
