/*
 * Collects the params of one request in the order they were added and turns them into a single
 * JSON object when none of them is a file.
 */
#include "core/services/research/api/api_params.h"

#include <algorithm>
#include <stdexcept>

namespace velmora {

ApiParams::ApiParams(const Json& object)
{
    if (object.is_null()) {
        return;
    }
    if (!object.is_object()) {
        throw std::invalid_argument("request params must be a JSON object");
    }
    for (const auto& [key, value] : object.items()) {
        members_.emplace_back(QString::fromStdString(key), value);
    }
}

ApiParams& ApiParams::add(QString key, Value value)
{
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

bool ApiParams::hasFiles() const
{
    return std::any_of(members_.cbegin(), members_.cend(),
                       [](const Member& m) { return !std::holds_alternative<Json>(m.second); });
}

Json ApiParams::toJson() const
{
    Json object = Json::object();
    for (const auto& [key, value] : members_) {
        const Json* json = std::get_if<Json>(&value);
        if (!json) {
            throw std::invalid_argument("files can only be sent in a multipart call");
        }
        // A key added twice keeps its last value here, while members_ still holds both entries:
        // "a" = 1 followed by "a" = 2 gives {"a": 2}.
        object[key.toStdString()] = *json;
    }
    return object;
}

} // namespace velmora
