#pragma once

#include "core/common/entity/user_context.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `UserContext`.
struct UserContextModel {
    static UserContext fromJson(const Json& json);
    static Json toJson(const UserContext& record);
};

} // namespace velmora
