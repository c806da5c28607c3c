#pragma once

#include "core/common/entity/chat_agent.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ChatAgent`; every key is required.
struct ChatAgentModel {
    static ChatAgent fromJson(const Json& json);
    // The same reader over a document read in place.
    static ChatAgent fromElement(const json::Element& element);
    static Json toJson(const ChatAgent& record);
};

} // namespace velmora
