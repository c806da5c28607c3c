#pragma once

// Small pieces the field lists are written with. A field list is a map from a server field name to
// its request: {} for the plain value, {"fields": list} for related records reduced to a nested list.

#include "core/utils/json.h"

#include <initializer_list>

namespace velmora::specification {

// The plain request of each field, in order.
inline Json plainFields(std::initializer_list<const char*> names)
{
    Json fields = Json::object();
    for (const char* name : names) {
        fields[name] = Json::object();
    }
    return fields;
}

// Related records, each reduced to the nested list.
inline Json nested(Json fields)
{
    Json request = Json::object();
    request["fields"] = std::move(fields);
    return request;
}

// Adds every field of `more` after the fields already in `fields`.
inline Json& append(Json& fields, const Json& more)
{
    for (const auto& [name, request] : more.items()) {
        fields[name] = request;
    }
    return fields;
}

} // namespace velmora::specification
