#pragma once

// Reading the "params" of a route. A missing or mistyped value is refused with a validation error
// that names the key; nothing is guessed.

#include "json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::standin::params {

// A text that must be present and non-empty.
std::string requireText(const Json& params, const char* key);
// A text, or none when the key is missing or null.
std::optional<std::string> optionalText(const Json& params, const char* key);
// A boolean, or the fallback when the key is missing or null.
bool flagOr(const Json& params, const char* key, bool fallback);
// An integer, or none when the key is missing, null or false (the server's "empty").
std::optional<std::int64_t> optionalInteger(const Json& params, const char* key);

} // namespace velmora::standin::params
