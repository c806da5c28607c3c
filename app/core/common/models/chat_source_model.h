#pragma once

#include "core/common/entity/chat_source.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ChatSource`.
struct ChatSourceModel {
    static ChatSource fromJson(const Json& json);
    // The same reader over a document read in place.
    static ChatSource fromElement(const json::Element& element);
    static Json toJson(const ChatSource& record);
};

} // namespace velmora
