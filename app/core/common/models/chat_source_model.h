#pragma once

#include "core/common/entity/chat_source.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ChatSource`.
struct ChatSourceModel {
    static ChatSource fromJson(const Json& json);
    static Json toJson(const ChatSource& record);
};

} // namespace velmora
