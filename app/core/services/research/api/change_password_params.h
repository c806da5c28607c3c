#pragma once

#include "core/utils/secret.h"

namespace velmora {

// The old and the new password of a password change, from the settings screen down to the client.
struct ChangePasswordParams {
    Secret oldPassword;
    Secret newPassword;
};

} // namespace velmora
