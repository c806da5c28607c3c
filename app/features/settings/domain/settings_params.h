#pragma once

#include "core/services/research/api/change_password_params.h"

#include <QString>

#include <optional>

namespace velmora {

// A profile update as its sender fills it: the fields it leaves out go to the server as null, which
// leaves them as they are.
struct UpdateUserProfileParams {
    std::optional<QString> name;
    std::optional<QString> preferredName;
    std::optional<QString> phone;
    // The new picture's bytes as Base64 text.
    std::optional<QString> avatar;
    // Sends "avatar" false, which removes the picture (`avatar` is then not sent).
    bool removeAvatar = false;
    // "en_US" or "fr_FR".
    std::optional<QString> languageCode;
    // The push-notification token of this device.
    std::optional<QString> deviceToken;
};

} // namespace velmora
