/*
 * Converts a country between JSON and `Country`. All four members are required and none has a
 * fallback; the phone code is read as a whole number, so it holds no plus sign or leading zeros.
 */
#include "core/common/models/country_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

Country CountryModel::fromJson(const Json& json)
{
    expectMap(json, "country");
    return Country{.id = required<qint64>(json, "id"),
                   .name = required<QString>(json, "name"),
                   .code = required<QString>(json, "code"),
                   .phoneCode = required<qint64>(json, "phone_code")};
}

Json CountryModel::toJson(const Country& record)
{
    return Json{{"id", record.id}, {"name", record.name}, {"code", record.code}, {"phone_code", record.phoneCode}};
}

} // namespace velmora
