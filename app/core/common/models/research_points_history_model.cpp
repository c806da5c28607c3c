/*
 * Converts one entry of the points history between its JSON map and a ResearchPointsHistory. The
 * identifiers and the reason are read through their text form, and the creation time goes through
 * the shared date-time functions.
 */
#include "core/common/models/research_points_history_model.h"

#include "core/common/models/record_date_time.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

ResearchPointsHistory ResearchPointsHistoryModel::fromJson(const Json& json)
{
    expectMap(json, "points transaction");
    // Just the exact text "increased" counts as an increase. A missing type, another type of value
    // or any other word gives a decrease.
    const bool increased = typedOr<QString>(json, "transaction_type", QString()) == QLatin1StringView("increased");
    return ResearchPointsHistory{.id = textFormOrNone(json, "id"),
                                 .subscriptionId = textFormOr(json, "subscription_id", QString()),
                                 .points = nullOr<double>(json, "points", 0.0),
                                 .reason = textFormOr(json, "reason", QString()),
                                 .transactionType = increased ? PointType::increase : PointType::decrease,
                                 // Any value is read through its text form; null gives none.
                                 .createDate = textFormOrNone(json, "create_date").and_then(readRecordDateTime)};
}

Json ResearchPointsHistoryModel::toJson(const ResearchPointsHistory& record)
{
    // The type is written as one of two words, so an unfamiliar word that was read as a decrease
    // goes out as "decreased".
    return Json{{"id", record.id},
                {"subscription_id", record.subscriptionId},
                {"points", record.points},
                {"reason", record.reason},
                {"transaction_type", record.transactionType == PointType::increase ? "increased" : "decreased"},
                {"create_date", recordDateTimeForm(record.createDate)}};
}

} // namespace velmora
