/*
 * Decodes Base64 from a JSON value, testing for a string first because get_ref can refer to the
 * text only when the value holds one.
 */
#include "core/utils/base64.h"

#include "core/utils/json_reading.h"

namespace velmora::helpers {

std::optional<QByteArray> binaryToMemory(const Json& value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    return json::decodeBase64(value.get_ref<const std::string&>());
}

} // namespace velmora::helpers
