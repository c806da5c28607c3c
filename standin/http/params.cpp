/*
 * Reads single keys out of a route's params. The lookups go through find, which folds a missing
 * key and a null into one case; the JSON type is checked before the value is converted, and a
 * wrong type throws an invalid-params error, so a handler gets a value of the right type or none.
 */
#include "http/params.h"

#include "rpc_error.h"

namespace velmora::standin::params {
namespace {

const Json* find(const Json& params, const char* key)
{
    const auto it = params.find(key);
    return it == params.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

std::string requireText(const Json& params, const char* key)
{
    // An empty string is refused like a missing one, but a text of spaces passes.
    auto value = optionalText(params, key);
    if (!value || value->empty()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" is required.");
    }
    return *value;
}

std::optional<std::string> optionalText(const Json& params, const char* key)
{
    const Json* value = find(params, key);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be a text.");
    }
    return value->get<std::string>();
}

bool flagOr(const Json& params, const char* key, bool fallback)
{
    const Json* value = find(params, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be true or false.");
    }
    return value->get<bool>();
}

std::optional<std::int64_t> optionalInteger(const Json& params, const char* key)
{
    const Json* value = find(params, key);
    // A false counts as none, while true goes on to the type check and is refused.
    if (!value || (value->is_boolean() && !value->get<bool>())) {
        return std::nullopt;
    }
    // Reals are refused even when whole: 3 passes, 3.0 does not.
    if (!value->is_number_integer()) {
        throw rpc_errors::invalidParams(std::string("The field \"") + key + "\" must be an integer.");
    }
    return value->get<std::int64_t>();
}

} // namespace velmora::standin::params
