#pragma once

#include "core/utils/json.h"

#include <QByteArray>

#include <optional>

namespace velmora::helpers {

// The bytes of a standard Base64 text in a JSON value; none for any other value or a text that is
// not valid Base64 (the server writes false for an empty binary field).
std::optional<QByteArray> binaryToMemory(const Json& value);

} // namespace velmora::helpers
