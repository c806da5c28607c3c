#pragma once

#include "core/utils/json.h"
#include "features/settings/domain/entities/user_profile.h"

namespace velmora {

// Reads the answer of "auth/profile". "id" must be an integer; the texts take the empty text for
// anything but a text (the server writes false for an empty field); "avatar_1920" missing, null or
// false gives no picture, a text must be Base64, and any other value fails the read.
struct UserProfileModel {
    static UserProfile fromJson(const Json& json);
};

} // namespace velmora
