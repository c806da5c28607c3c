#pragma once

#include <QString>

#include <optional>

namespace velmora::helpers {

// Hides all but the last three characters behind "*" (a phone number shows only its end);
// a text of three characters or fewer is returned as it is.
QString maskString(const QString& text);

// The letter of an avatar without a picture: the name's first character in upper case, "V" without a name.
QString avatarText(const std::optional<QString>& name);

} // namespace velmora::helpers
