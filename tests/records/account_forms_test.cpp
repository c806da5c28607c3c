// The JSON forms of the account and scholarship records that have a writer.

#include "form_rows.h"
#include "shared_samples.h"

#include "core/common/models/academic_program_model.h"
#include "core/common/models/scholarship_subscription_model.h"
#include "core/common/models/user_context_model.h"

namespace velmora::test {
namespace {

// Turns the JSON text of a row into a value, so inputs and expected forms can be written as raw
// string literals with their quotes unescaped. The text must be complete, valid JSON: "[]" gives
// an empty array, which serves as the input that isn't a map.
Json parsed(const char* text)
{
    // Malformed text throws here while the suite's rows are being built, not inside the test of
    // the row that holds it. A typing mistake in one literal therefore doesn't show up as that
    // row's failure.
    return Json::parse(text);
}

// Each FormRow holds an input and the form written back after reading it; a failingRow holds text
// tied to the error instead. Keys the record doesn't know are dropped, as allowed_company_ids is,
// and unset ones are written as null. False stands for empty only in the user context (lang
// becomes "en_US", tz null, uid 0); a false slug or gpa fails. Dates with a zone come out in UTC:
// 09:31:07+01:00 less one hour is 08:31:07.000Z. Text that is no date reads as null, while a
// number in its place is an error.
INSTANTIATE_TEST_SUITE_P(
    Account, FormRows,
    ::testing::Values(
        FormRow{"user context", formOf<UserContextModel>(),
                   parsed(R"({"lang": "fr_FR", "tz": "Africa/Douala", "uid": 7, "allowed_company_ids": [1]})"),
                   parsed(R"({"lang": "fr_FR", "tz": "Africa/Douala", "uid": 7})")},
        FormRow{"user context with false for empty", formOf<UserContextModel>(),
                   parsed(R"({"lang": false, "tz": false, "uid": false})"),
                   parsed(R"({"lang": "en_US", "tz": null, "uid": 0})")},
        failingRow("user context not a map", formOf<UserContextModel>(), parsed("[]"), "user context"),

        // The cache writes the slug before the name.
        FormRow{"academic program", formOf<AcademicProgramModel>(),
                   parsed(R"({"id": 12, "name": "Medicine", "slug": "medicine"})"),
                   parsed(R"({"id": 12, "slug": "medicine", "name": "Medicine"})")},
        failingRow("academic program slug false", formOf<AcademicProgramModel>(),
                   parsed(R"({"id": 12, "name": "Medicine", "slug": false})"), "\"slug\""),
        failingRow("academic program id as text", formOf<AcademicProgramModel>(),
                   parsed(R"({"id": "12", "name": "Medicine", "slug": "medicine"})"), "\"id\""),

        FormRow{"scholarship subscription", formOf<ScholarshipSubscriptionModel>(), samples::subscription(),
                   parsed(R"({"id": 5, "gpa": 3.0, "english_proficiency": "advanced", "study_level": "master",
                              "scholarship_type": "full", "country_ids": [39, 75], "study_field_ids": [2],
                              "active": true, "date_subscribed": "2025-03-12T08:31:07.250Z"})")},
        // The server's own time text (a space, no zone) is local time and is written without a zone.
        FormRow{"scholarship subscription with server time", formOf<ScholarshipSubscriptionModel>(),
                   parsed(R"({"date_subscribed": "2025-03-12 08:31:07"})"),
                   parsed(R"({"id": null, "gpa": null, "english_proficiency": null, "study_level": null,
                              "scholarship_type": null, "country_ids": null, "study_field_ids": null,
                              "active": null, "date_subscribed": "2025-03-12T08:31:07.000"})")},
        FormRow{"scholarship subscription with a zone offset", formOf<ScholarshipSubscriptionModel>(),
                   parsed(R"({"date_subscribed": "2025-03-12T09:31:07+01:00"})"),
                   parsed(R"({"id": null, "gpa": null, "english_proficiency": null, "study_level": null,
                              "scholarship_type": null, "country_ids": null, "study_field_ids": null,
                              "active": null, "date_subscribed": "2025-03-12T08:31:07.000Z"})")},
        FormRow{"scholarship subscription with nothing set", formOf<ScholarshipSubscriptionModel>(),
                   parsed(R"({"id": null, "gpa": null, "date_subscribed": "not a date"})"),
                   parsed(R"({"id": null, "gpa": null, "english_proficiency": null, "study_level": null,
                              "scholarship_type": null, "country_ids": null, "study_field_ids": null,
                              "active": null, "date_subscribed": null})")},
        failingRow("scholarship subscription country as text", formOf<ScholarshipSubscriptionModel>(),
                   with(samples::subscription(), {{"country_ids", parsed(R"([39, "CM"])")}}), "list element"),
        failingRow("scholarship subscription gpa false", formOf<ScholarshipSubscriptionModel>(),
                   with(samples::subscription(), {{"gpa", false}}), "\"gpa\""),
        failingRow("scholarship subscription date as number", formOf<ScholarshipSubscriptionModel>(),
                   with(samples::subscription(), {{"date_subscribed", 1741768267}}), "\"date_subscribed\"")),
    testName);

} // namespace
} // namespace velmora::test
