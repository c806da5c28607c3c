#pragma once

#include <optional>
#include <string>

namespace velmora::standin {

// Refuses, with a user error, a new password that is too short or differs from its confirmation
// (when one is given).
void checkNewPassword(const std::string& password, const std::optional<std::string>& confirmation);

// Refuses, with a user error, a login that is not an e-mail address.
void checkEmailAddress(const std::string& login);

} // namespace velmora::standin
