#pragma once

#include "json.h"

#include <string>

namespace velmora::standin {

// One bus notification as the client reads it: {"id": n, "message": {"type": type, "payload": payload}}.
// The id is given by the hub when the notification is sent.
struct BusMessage {
    std::string type;
    Json payload;
};

} // namespace velmora::standin
