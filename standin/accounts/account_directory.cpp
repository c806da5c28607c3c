/*
 * Reads and writes the account's business data through the record store, which holds all the
 * state; this code caches nothing. An account is a "res.users" record pointing to a "res.partner"
 * record through "partner_id", so work on the partner starts from the user. Reference fields
 * arrive as raw JSON, where anything but an integer id means "none". A missing user or partner
 * raises an error, while a missing country or program is answered with an empty result.
 */
#include "accounts/account_directory.h"

#include "records/field_reader.h"
#include "records/record_store.h"
#include "rpc_error.h"

namespace velmora::standin {
namespace {

constexpr const char* kDefaultCurrency = "USD";

// Each field falls back on its own when it has the wrong type: no symbol text gives "", no
// position gives "before", and a "decimal_places" that is not an integer gives digits [69, 2].
Json currencyForm(const Json& currency)
{
    const Json& places = member(currency, "decimal_places");
    return Json{{"symbol", member(currency, "symbol").is_string() ? member(currency, "symbol") : Json("")},
                {"position", member(currency, "position").is_string() ? member(currency, "position") : Json("before")},
                {"digits", Json::array({69, places.is_number_integer() ? places.get<int>() : 2})}};
}

} // namespace

// The partner is made first because the user record stores its id. Accounts::create calls this
// inside a transaction of its own, so the store's transactions nest.
AccountIds AccountDirectory::create(const std::string& login, const std::string& name)
{
    AccountIds ids;
    records_.transaction([&] {
        // Fields without a value yet are written as false, not left out; readers such as
        // countryCode and programReference therefore test the type before using an id.
        ids.partnerId = records_.create("res.partner", Json{{"name", name},
                                                            {"email", login},
                                                            {"prefered_name", false},
                                                            {"phone", false},
                                                            {"researcher_type", false},
                                                            {"program_id", false},
                                                            {"academic_level", false},
                                                            {"country_id", false},
                                                            {"scholarship_subscribed", false}});
        ids.uid = records_.create("res.users", Json{{"name", name},
                                                   {"login", login},
                                                   {"partner_id", ids.partnerId},
                                                   {"lang", "en_US"},
                                                   {"tz", false},
                                                   {"account_setup_completed", false},
                                                   {"oauth_uid", false}});
    });
    return ids;
}

Json AccountDirectory::user(RecordId uid) const
{
    auto record = records_.find("res.users", uid);
    if (!record) {
        throw rpc_errors::missingRecord("This account no longer exists.");
    }
    return std::move(*record);
}

// Works on the record it is given and does not read the user again, so the caller's copy must be
// current. A "partner_id" that is not an integer ends in the same error as a partner that is gone.
Json AccountDirectory::partnerOf(const Json& user) const
{
    const Json& partnerId = member(user, "partner_id");
    auto record = partnerId.is_number_integer() ? records_.find("res.partner", partnerId.get<RecordId>())
                                                : std::nullopt;
    if (!record) {
        throw rpc_errors::missingRecord("This account has no partner.");
    }
    return std::move(*record);
}

void AccountDirectory::update(RecordId uid, const Json& userValues, const Json& partnerValues)
{
    // Read before the transaction opens: an unknown uid throws before anything is written, and the
    // partner's id is taken from this record.
    const Json account = user(uid);
    records_.transaction([&] {
        if (!partnerValues.empty()) {
            records_.write("res.partner", {member(account, "partner_id").get<RecordId>()}, partnerValues);
        }
        // A null value map counts as empty too and is written as an empty object.
        records_.write("res.users", {uid}, userValues.empty() ? Json::object() : userValues);
    });
}

// Scans the countries and returns the first whose code matches exactly; "cm" does not find "CM".
std::optional<RecordId> AccountDirectory::countryIdByCode(const std::string& code) const
{
    for (const Json& country : records_.all("res.country")) {
        if (member(country, "code") == code) {
            return country.at("id").get<RecordId>();
        }
    }
    return std::nullopt;
}

// Takes the field value as the partner record holds it, so callers can pass a false "country_id"
// without testing it first.
std::optional<std::string> AccountDirectory::countryCode(const Json& countryId) const
{
    const auto country = countryId.is_number_integer() ? records_.find("res.country", countryId.get<RecordId>())
                                                       : std::nullopt;
    if (!country || !member(*country, "code").is_string()) {
        return std::nullopt;
    }
    return member(*country, "code").get<std::string>();
}

bool AccountDirectory::hasProgram(RecordId id) const
{
    return records_.find("academic.program", id).has_value();
}

// First in the order the store lists them; none when there are no programs.
std::optional<RecordId> AccountDirectory::firstProgram() const
{
    const std::vector<Json> programs = records_.all("academic.program");
    return programs.empty() ? std::nullopt : std::optional(programs.front().at("id").get<RecordId>());
}

// For a program with id 7 this gives [7, its display name in the language]; a field that is false,
// or an id whose record is gone, gives false.
Json AccountDirectory::programReference(const Json& programId, const std::string& lang) const
{
    const auto program = programId.is_number_integer() ? records_.find("academic.program", programId.get<RecordId>())
                                                       : std::nullopt;
    if (!program) {
        return false;
    }
    const FieldReader reader(records_, lang);
    return Json::array({programId, reader.displayName(reader.model("academic.program"), *program)});
}

// The account's own currency is the one its "currency_id" names, or USD when that field holds no
// integer. It is set aside while the others are added, then added at the end.
Json AccountDirectory::currencies(const Json& user) const
{
    const std::vector<Json> all = records_.all("res.currency");
    const Json& chosen = member(user, "currency_id");
    const Json* own = nullptr;
    for (const Json& currency : all) {
        // A chosen id that matches no currency does not fall back to USD: own stays null and the
        // first loop below adds every currency.
        if (chosen.is_number_integer() ? currency.at("id") == chosen : member(currency, "name") == kDefaultCurrency) {
            own = &currency;
        }
    }
    Json result = Json::object();
    for (const Json& currency : all) {
        // own points into all, so comparing addresses is enough to skip it; all must not be
        // changed or copied between the two loops.
        if (&currency != own) {
            result[std::to_string(currency.at("id").get<RecordId>())] = currencyForm(currency);
        }
    }
    if (own) {
        result[std::to_string(own->at("id").get<RecordId>())] = currencyForm(*own);
    }
    return result;
}

} // namespace velmora::standin
