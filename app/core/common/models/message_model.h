#pragma once

#include "core/common/entity/message.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `Message`.
struct MessageModel {
    static Message fromJson(const Json& json);
    static Json toJson(const Message& record);
    // A copy whose parent and papers are converted as their own models convert them.
    static Message fromMessage(const Message& message);
};

} // namespace velmora
