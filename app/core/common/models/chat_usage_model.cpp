/*
 * Converts a points account between JSON and `ChatUsage`, handing its history entries and its
 * package to their own models. Numbers fall back to 0.0 and the history to an empty list, so an
 * account with nothing in it still reads.
 */
#include "core/common/models/chat_usage_model.h"

#include "core/common/models/package_model.h"
#include "core/common/models/research_points_history_model.h"
#include "core/utils/json_reading.h"

namespace velmora {

using namespace json;

namespace {

std::optional<Package> packageOf(const Json& json)
{
    // No package is a normal state and gives none, but a package that is there must satisfy
    // `PackageModel`.
    const std::optional<Json> package = optional<Map>(json, "package");
    if (!package) {
        return std::nullopt;
    }
    return PackageModel::fromJson(*package);
}

} // namespace

ChatUsage ChatUsageModel::fromJson(const Json& json)
{
    expectMap(json, "points account");
    return ChatUsage{
        .points = nullOr<double>(json, "points", 0.0),
        .history = listOf(nullOr<List>(json, "history_ids", Json::array()), ResearchPointsHistoryModel::fromJson),
        .researchPointsTotal = nullOr<double>(json, "research_points_total", 0.0),
        .package = packageOf(json)};
}

Json ChatUsageModel::toJson(const ChatUsage& record)
{
    // An account without a package keeps the "package" key, with null as its value.
    return Json{{"points", record.points},
                {"history_ids", arrayOf(record.history, ResearchPointsHistoryModel::toJson)},
                {"research_points_total", record.researchPointsTotal},
                {"package", record.package ? PackageModel::toJson(*record.package) : Json(nullptr)}};
}

} // namespace velmora
