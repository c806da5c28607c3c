#pragma once

#include "core/common/entity/user.h"
#include "core/utils/json.h"

namespace velmora {

// Reads the signed-in `User` from the session payload (the session keeps the payload itself, so there is no
// writer).
struct UserModel {
    static User fromJson(const Json& payload);
};

} // namespace velmora
