#include "core/common/models/research_points_history_model.h"

#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

// ISO 8601. The server writes "2024-05-01 10:00:00", which, without a zone, is local time; a time
// with an offset is kept in UTC. Text that is no date-time gives none.
std::optional<QDateTime> dateTimeOf(const Json& json)
{
    const std::optional<QString> text = textFormOrNone(json, "create_date");
    if (!text) {
        return std::nullopt;
    }
    const QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        return std::nullopt;
    }
    return time.timeSpec() == Qt::OffsetFromUTC ? time.toUTC() : time;
}

// Always with milliseconds; "Z" only for a time in UTC.
Json dateTimeForm(const std::optional<QDateTime>& time)
{
    return time ? Json(time->toString(Qt::ISODateWithMs)) : Json(nullptr);
}

} // namespace

ResearchPointsHistory ResearchPointsHistoryModel::fromJson(const Json& json)
{
    expectMap(json, "points transaction");
    const bool increased = typedOr<QString>(json, "transaction_type", QString()) == QLatin1StringView("increased");
    return ResearchPointsHistory{.id = textFormOrNone(json, "id"),
                                 .subscriptionId = textFormOr(json, "subscription_id", QString()),
                                 .points = nullOr<double>(json, "points", 0.0),
                                 .reason = textFormOr(json, "reason", QString()),
                                 .transactionType = increased ? PointType::increase : PointType::decrease,
                                 .createDate = dateTimeOf(json)};
}

Json ResearchPointsHistoryModel::toJson(const ResearchPointsHistory& record)
{
    return Json{{"id", record.id},
                {"subscription_id", record.subscriptionId},
                {"points", record.points},
                {"reason", record.reason},
                {"transaction_type", record.transactionType == PointType::increase ? "increased" : "decreased"},
                {"create_date", dateTimeForm(record.createDate)}};
}

} // namespace velmora
