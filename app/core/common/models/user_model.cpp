/*
 * Builds the signed-in user from a session payload, leaving the partner, the context and each
 * currency to their own models. Currencies are gathered first into a list of id and value pairs,
 * which keeps their order. An exception while reading them is caught here, whereas one from the
 * partner or the context leaves fromJson and reaches the caller.
 */
#include "core/common/models/user_model.h"

#include "core/common/models/currency_model.h"
#include "core/common/models/partner_model.h"
#include "core/common/models/user_context_model.h"
#include "core/utils/json_reading.h"

#include <QLoggingCategory>

#include <algorithm>

namespace velmora {

using namespace json;

namespace {

Q_LOGGING_CATEGORY(lcUserModel, "velmora.user")

using Currencies = std::vector<std::pair<qint64, Currency>>;

// In the payload's order; a key met again keeps its first place and takes the later value. One bad entry
// leaves the user without currencies rather than without a session.
Currencies readCurrencies(const Json& payload)
{
    const auto map = typedOrNone<Map>(payload, "currencies");
    if (!map) {
        return {};
    }
    Currencies currencies;
    try {
        for (const auto& [key, value] : map->items()) {
            bool isNumber = false;
            qint64 id = QString::fromStdString(key).toLongLong(&isNumber, 10);
            if (!isNumber) {
                // Keys that are not decimal numbers share the id 0, so of "a" and "b" one entry
                // remains, in the place of "a" with the value of "b".
                id = 0;
            }
            Currency currency = CurrencyModel::fromJson(value);
            const auto known = std::find_if(currencies.begin(), currencies.end(),
                                            [id](const auto& entry) { return entry.first == id; });
            if (known != currencies.end()) {
                known->second = std::move(currency);
            } else {
                currencies.emplace_back(id, std::move(currency));
            }
        }
    } catch (const std::exception& error) {
        qCDebug(lcUserModel).noquote() << "❌ Error parsing currencies:" << error.what();
        // Drops the entries already read too, so the list is either complete or empty.
        return {};
    }
    return currencies;
}

} // namespace

User UserModel::fromJson(const Json& payload)
{
    expectMap(payload, "session payload");
    const Json* id = find(payload, "id");
    const auto context = typedOrNone<Map>(payload, "user_context");
    // A null "id" counts as absent: {"id": null, "uid": 7} gives the id 7, and {"id": 3, "uid": 7}
    // gives 3.
    return User{.id = optional<qint64>(payload, id && !id->is_null() ? "id" : "uid"),
                .name = typedOr<QString>(payload, "name", QString()),
                .verified = typedOr<bool>(payload, "verified", false),
                .partner = typedOrNone<Map>(payload, "partner").transform(PartnerModel::fromJson),
                .userContext = context ? UserContextModel::fromJson(*context)
                                       : UserContext{.uid = nullOr<qint64>(payload, "uid", 0)},
                .currencies = readCurrencies(payload),
                .oauthUid = typedOrNone<QString>(payload, "oauth_uid"),
                .accountSetupCompleted = typedOr<bool>(payload, "account_setup_completed", false),
                .writeDate = typedOr<QString>(payload, "write_date", QString())};
}

} // namespace velmora
