/*
 * Converts the user context between JSON and its record. Reading falls back to "en_US" for the
 * language and 0 for the uid, while tz may stay empty.
 */
#include "core/common/models/user_context_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

UserContext UserContextModel::fromJson(const Json& json)
{
    expectMap(json, "user context");
    return UserContext{.lang = typedOr<QString>(json, "lang", QStringLiteral("en_US")),
                       .tz = typedOrNone<QString>(json, "tz"),
                       .uid = typedOr<qint64>(json, "uid", 0)};
}

Json UserContextModel::toJson(const UserContext& record)
{
    return Json{{"lang", record.lang}, {"tz", record.tz}, {"uid", record.uid}};
}

} // namespace velmora
