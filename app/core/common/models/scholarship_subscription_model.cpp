#include "core/common/models/scholarship_subscription_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

// ISO 8601; a time with a zone is kept in UTC, one without is local time. Not a date: none.
std::optional<QDateTime> parseDateTime(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
}

Json isoText(const std::optional<QDateTime>& time)
{
    if (!time) {
        return nullptr;
    }
    const bool utc = time->timeSpec() == Qt::UTC;
    return (time->toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")) + (utc ? QStringLiteral("Z") : QString()))
        .toStdString();
}

} // namespace

ScholarshipSubscription ScholarshipSubscriptionModel::fromJson(const Json& json)
{
    expectMap(json, "scholarship subscription");
    return ScholarshipSubscription{
        .id = optional<qint64>(json, "id"),
        .gpa = optional<double>(json, "gpa"),
        .englishProficiency = optional<QString>(json, "english_proficiency"),
        .studyLevel = optional<QString>(json, "study_level"),
        .scholarshipType = optional<QString>(json, "scholarship_type"),
        .countryIds = optional<List>(json, "country_ids").transform(listOfKind<qint64>),
        .studyFieldIds = optional<List>(json, "study_field_ids").transform(listOfKind<qint64>),
        .active = optional<bool>(json, "active"),
        .dateSubscribed = optional<QString>(json, "date_subscribed").and_then(parseDateTime)};
}

Json ScholarshipSubscriptionModel::toJson(const ScholarshipSubscription& record)
{
    return Json{{"id", record.id},
                {"gpa", record.gpa},
                {"english_proficiency", record.englishProficiency},
                {"study_level", record.studyLevel},
                {"scholarship_type", record.scholarshipType},
                {"country_ids", record.countryIds},
                {"study_field_ids", record.studyFieldIds},
                {"active", record.active},
                {"date_subscribed", isoText(record.dateSubscribed)}};
}

} // namespace velmora
