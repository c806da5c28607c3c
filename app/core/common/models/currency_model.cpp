/*
 * Converts a currency between JSON and `Currency`, accepting loosely typed input: symbol and
 * position are taken in text form, and the digits as numbers or texts.
 */
#include "core/common/models/currency_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

// The server sends the precision pair as numbers, sometimes as decimal texts; anything else counts as 0.
int readDigit(const Json& element)
{
    if (element.is_number()) {
        return integerPart<int>(element);
    }
    // Text is trimmed and must then be a whole number: " 2 " gives 2, but "2.5" gives 0. Other
    // kinds are parsed from their JSON text, so null becomes "null" and ends as 0.
    const QString text = element.is_string() ? Kind<QString>::get(element) : QString::fromStdString(element.dump());
    bool ok = false;
    const int digit = text.trimmed().toInt(&ok, 10);
    return ok ? digit : 0;
}

} // namespace

Currency CurrencyModel::fromJson(const Json& json)
{
    expectMap(json, "currency");
    Currency currency{.symbol = textFormOr(json, "symbol", QString()),
                      .position = textFormOr(json, "position", QStringLiteral("before"))};
    if (const Json* digits = find(json, "digits"); digits && digits->is_array()) {
        // Without a list the digits `Currency` starts with stay; an empty list leaves none.
        currency.digits.clear();
        for (const Json& element : *digits) {
            currency.digits.push_back(readDigit(element));
        }
    }
    return currency;
}

Json CurrencyModel::toJson(const Currency& record)
{
    return Json{{"symbol", record.symbol}, {"position", record.position}, {"digits", record.digits}};
}

} // namespace velmora
