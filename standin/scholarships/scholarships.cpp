/*
 * Lists the countries for scholarship alerts and stores a caller's subscription to them. A
 * submitted form is checked in full and turned into record fields before anything is written. One
 * transaction then saves the subscription and marks the account, and the issuer's answer is made
 * after it.
 */
#include "scholarships/scholarships.h"

#include "accounts/accounts.h"
#include "records/field_reader.h"
#include "records/record_order.h"
#include "records/record_store.h"
#include "rpc_error.h"

#include <QString>

#include <cmath>
#include <set>
#include <utility>

namespace velmora::standin {
namespace {

constexpr const char* kSubscriptionModel = "scholarship.subscription";

// A key outside this set refuses the whole form, so a new field has to be added both here and in
// preferencesOf, which stores "scholarship_country_ids" as "country_ids".
const std::set<std::string> kFormKeys = {"gpa",         "english_proficiency",     "notes",
                                         "study_level", "scholarship_country_ids", "scholarship_type"};
// Matched with exact case. "None" is an answer of its own and is stored as text, unlike the false
// stored when no answer was given.
const std::set<std::string> kProficiencies = {"IELTS", "TOEFL", "PTE", "Other", "None"};
const std::set<std::string> kStudyLevels = {"undergraduate", "master", "ph.D"};
const std::set<std::string> kScholarshipTypes = {"fully-funded", "partially-funded", "all"};

// The GPA as a number, false when none was given (a missing answer is none, as null is).
Json gpaOf(const Json& form)
{
    const Json& gpa = member(form, "gpa");
    if (gpa.is_null()) {
        return false;
    }
    bool isNumber = false;
    // Only text is parsed: " 3.5 " gives 3.5, while a JSON number leaves isNumber false and is
    // refused below.
    const double value = gpa.is_string() ? QString::fromStdString(gpa.get<std::string>()).trimmed().toDouble(&isNumber) : 0;
    if (!isNumber || !std::isfinite(value) || value < 0 || value > 4) {
        throw rpc_errors::userError("The GPA must be a number from 0 to 4.");
    }
    return value;
}

// One of `allowed`; with `optional` also none (false).
Json choiceOf(const Json& form, const char* key, const std::set<std::string>& allowed, bool optional,
              const std::string& refusal)
{
    const Json& value = member(form, key);
    if (optional && value.is_null()) {
        return false;
    }
    // The kind is tested first because reading a non-string as a string throws. A null for a
    // required choice ends here too.
    if (!value.is_string() || !allowed.contains(value.get<std::string>())) {
        throw rpc_errors::userError(refusal);
    }
    return value;
}

// Returns the list as it was sent, with its order and any repeats, once each id is found among the
// countries.
Json countryIdsOf(const Json& form, const RecordStore& records)
{
    const Json& ids = member(form, "scholarship_country_ids");
    if (!ids.is_null() && !ids.is_array()) {
        throw rpc_errors::invalidParams("The countries must be a list of country ids.");
    }
    if (ids.is_null() || ids.empty()) {
        throw rpc_errors::userError("Choose at least one country.");
    }
    for (const Json& id : ids) {
        // Tested before the conversion below, which would quietly cut 2.7 down to 2.
        if (!id.is_number_integer()) {
            throw rpc_errors::invalidParams("The countries must be a list of country ids.");
        }
        if (!records.find("res.country", id.get<RecordId>())) {
            throw rpc_errors::userError("A chosen country is not offered for scholarships.");
        }
    }
    return ids;
}

// The preferences of a valid form as the subscription record keeps them.
Json preferencesOf(const Json& form, const RecordStore& records)
{
    if (!form.is_object()) {
        throw rpc_errors::invalidParams("The subscription form must be an object.");
    }
    for (const auto& [key, value] : form.items()) {
        if (!kFormKeys.contains(key)) {
            throw rpc_errors::invalidParams("The field \"" + key + "\" is not part of the subscription form.");
        }
    }
    // Unlike the GPA and the proficiency, the notes must be present: left out they read as null
    // and are refused, while an empty text passes.
    const Json& notes = member(form, "notes");
    if (!notes.is_string()) {
        throw rpc_errors::invalidParams("The notes must be a text.");
    }
    // The other checks run while this list is built, from top to bottom, so a form with a bad GPA
    // and no country is refused for its GPA.
    return Json{{"gpa", gpaOf(form)},
                {"english_proficiency",
                 choiceOf(form, "english_proficiency", kProficiencies, true,
                          "The English proficiency must be IELTS, TOEFL, PTE, Other or None.")},
                {"notes", notes},
                {"study_level",
                 choiceOf(form, "study_level", kStudyLevels, false, "The study level must be undergraduate, master or ph.D.")},
                {"country_ids", countryIdsOf(form, records)},
                {"scholarship_type", choiceOf(form, "scholarship_type", kScholarshipTypes, false,
                                              "The scholarship type must be fully-funded, partially-funded or all.")}};
}

} // namespace

Json Scholarships::countries(const std::string& lang) const
{
    // The reader carries the language and serves both the sorting and the values sent.
    const FieldReader reader(records_, lang);
    const ModelDef& model = reader.model("res.country");
    std::vector<Json> records = records_.all("res.country");
    sortRecords(reader, model, records, parseOrder(reader, model, "name asc"));
    Json countries = Json::array();
    for (const Json& record : records) {
        countries.push_back({{"id", record.at("id")},
                             {"name", reader.value(model, record, "name")},
                             {"code", reader.value(model, record, "code")},
                             {"phone_code", reader.value(model, record, "phone_code")}});
    }
    return countries;
}

std::string Scholarships::subscribe(const Json& form, const Caller& caller)
{
    // Stays outside the transaction, so a refused form throws before any write begins.
    Json preferences = preferencesOf(form, records_);
    // These three fields are set by the server; their keys are not in kFormKeys, so a form cannot
    // supply them. Subscribing again sets the record active and renews its date.
    preferences["partner_id"] = caller.partnerId;
    preferences["active"] = true;
    preferences["date_subscribed"] = records_.now();
    records_.transaction([&] {
        // A partner who already has a subscription gets it overwritten instead of a second one;
        // should several exist, all of them receive the new preferences.
        RecordIds existing;
        for (const Json& subscription : records_.all(kSubscriptionModel)) {
            if (member(subscription, "partner_id") == caller.partnerId) {
                existing.push_back(subscription.at("id").get<RecordId>());
            }
        }
        if (existing.empty()) {
            records_.create(kSubscriptionModel, preferences);
        } else {
            records_.write(kSubscriptionModel, existing, preferences);
        }
        // Runs for a first and a repeated subscription alike.
        accounts_.directory.update(caller.uid, Json::object(), Json{{"scholarship_subscribed", true}});
    });
    // The exchange reads and clears nextAnswerAs_ in one step, so a set value changes a single
    // answer. The subscription is still the caller's; only the sign-in returned is for the other
    // account.
    if (const auto other = std::exchange(nextAnswerAs_, std::nullopt)) {
        return accounts_.issuer.signIn(*other);
    }
    return accounts_.issuer.reissue(caller.uid, caller.sessionId);
}

} // namespace velmora::standin
