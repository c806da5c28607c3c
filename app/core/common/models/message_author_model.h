#pragma once

#include "core/common/entity/message_author.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `MessageAuthor`.
struct MessageAuthorModel {
    static MessageAuthor fromJson(const Json& json);
    // The same reader over a document read in place.
    static MessageAuthor fromElement(const json::Element& element);
    static Json toJson(const MessageAuthor& record);
};

} // namespace velmora
