/*
 * Converts a scholarship subscription between its JSON map and a ScholarshipSubscription. Every
 * field is optional, so even an empty map gives a record, one with nothing set.
 */
#include "core/common/models/scholarship_subscription_model.h"

#include "core/common/models/record_date_time.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

ScholarshipSubscription ScholarshipSubscriptionModel::fromJson(const Json& json)
{
    expectMap(json, "scholarship subscription");
    // For the id lists, transform runs only when a list is present, so none stays distinct from an
    // empty list. The date uses and_then because its parser may itself give none: a text that is
    // no date-time leaves the field unset.
    return ScholarshipSubscription{
        .id = optional<qint64>(json, "id"),
        .gpa = optional<double>(json, "gpa"),
        .englishProficiency = optional<QString>(json, "english_proficiency"),
        .studyLevel = optional<QString>(json, "study_level"),
        .scholarshipType = optional<QString>(json, "scholarship_type"),
        .countryIds = optional<List>(json, "country_ids").transform(listOfKind<qint64>),
        .studyFieldIds = optional<List>(json, "study_field_ids").transform(listOfKind<qint64>),
        .active = optional<bool>(json, "active"),
        .dateSubscribed = optional<QString>(json, "date_subscribed").and_then(readRecordDateTime)};
}

Json ScholarshipSubscriptionModel::toJson(const ScholarshipSubscription& record)
{
    // The date is written in a normal form, not as it was received: "2026-11-30 09:12:44" goes out
    // as "2026-11-30T09:12:44.000".
    return Json{{"id", record.id},
                {"gpa", record.gpa},
                {"english_proficiency", record.englishProficiency},
                {"study_level", record.studyLevel},
                {"scholarship_type", record.scholarshipType},
                {"country_ids", record.countryIds},
                {"study_field_ids", record.studyFieldIds},
                {"active", record.active},
                {"date_subscribed", recordDateTimeForm(record.dateSubscribed)}};
}

} // namespace velmora
