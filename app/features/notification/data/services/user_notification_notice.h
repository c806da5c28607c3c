#pragma once

#include "core/common/entity/message.h"
#include "core/utils/json.h"

#include <vector>

namespace velmora {

// Whether a bus notification tells of a new notification of the person ("user_notification").
bool isUserNotification(const Json& notification);

// The notifications a bus notification carries: its payload is a message store, or {"data": message
// store}. Throws what the record reader throws when the payload cannot be read.
std::vector<Message> carriedMessages(const Json& notification);

} // namespace velmora
