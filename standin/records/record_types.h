#pragma once

#include "json.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::standin {

using RecordId = std::int64_t;
using RecordIds = std::vector<RecordId>;

// A member of a record, or null when the record has none: records may lack any field.
inline const Json& member(const Json& record, std::string_view key)
{
    static const Json none;
    if (!record.is_object()) {
        return none;
    }
    const auto it = record.find(key);
    return it == record.end() ? none : *it;
}

// The server's idea of an empty value: no value, false, an empty text or an empty list.
inline bool isEmptyValue(const Json& value)
{
    return value.is_null() || value == false || (value.is_string() && value.get_ref<const std::string&>().empty())
        || (value.is_array() && value.empty());
}

} // namespace velmora::standin
