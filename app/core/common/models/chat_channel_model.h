#pragma once

#include "core/common/entity/chat_channel.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ChatChannel`, from the server's joined record or the chat cache.
// A parent channel is read without messages and members.
struct ChatChannelModel {
    static ChatChannel fromJson(const Json& json, bool isParent = false);
    // The same reader over a document read in place.
    static ChatChannel fromElement(const json::Element& element, bool isParent = false);
    static Json toJson(const ChatChannel& record);
};

} // namespace velmora
