/*
 * Answers the configurations route by walking the stored settings and swapping in computed values
 * for the keys that depend on the caller. configurationsFor sends those keys to callerValue, which
 * reads the caller's active subscriptions and projects from the store at that moment. Nothing is
 * cached or written back, so a changed plan shows in the next answer.
 */
#include "records/configurations.h"

#include "records/record_store.h"

#include <array>

namespace velmora::standin {

namespace {

constexpr const char* kModel = "research.configuration";
constexpr std::array kCallerKeys = {"package", "research.points", "project"};

std::vector<Json> activeSubscriptions(const RecordStore& store, RecordId partner)
{
    std::vector<Json> active;
    for (auto& subscription : store.all("research.subscription")) {
        if (member(subscription, "partner_id") == partner && member(subscription, "state") == "active") {
            active.push_back(std::move(subscription));
        }
    }
    return active;
}

// Treats a key that is neither "package" nor "research.points" as the project count, so a new
// entry in kCallerKeys needs its own branch here.
Json callerValue(const RecordStore& store, const Caller& caller, const std::string& key)
{
    const auto subscriptions = activeSubscriptions(store, caller.partnerId);
    if (key == "package") {
        Json slug = false;
        std::int64_t bestRank = -1;
        for (const auto& subscription : subscriptions) {
            const Json& packageId = member(subscription, "package_id");
            const auto package = packageId.is_number_integer() ? store.find("research.package", packageId.get<RecordId>()) : std::nullopt;
            const Json& rank = package ? member(*package, "rank") : Json();
            // The comparison is strict, so the first of two equally ranked plans wins. Starting at
            // -1 lets a plan of rank 0 count.
            if (package && rank.is_number_integer() && rank.get<std::int64_t>() > bestRank) {
                bestRank = rank.get<std::int64_t>();
                slug = member(*package, "slug");
            }
        }
        return slug;
    }
    if (key == "research.points") {
        double points = 0.0;
        for (const auto& subscription : subscriptions) {
            const Json& remaining = member(subscription, "remaining_points");
            points += remaining.is_number() ? remaining.get<double>() : 0.0;
        }
        return points;
    }
    std::int64_t projects = 0;
    for (const auto& project : store.all("project.project")) {
        projects += member(project, "partner_id") == caller.partnerId ? 1 : 0;
    }
    return {{"count", projects}};
}

} // namespace

Json configurationsFor(const RecordStore& store, const Caller& caller)
{
    Json entries = Json::array();
    std::vector<std::string> answered;
    for (const auto& setting : store.all(kModel)) {
        const std::string key = member(setting, "key").is_string() ? member(setting, "key").get<std::string>() : std::string();
        const bool ofCaller = std::find(kCallerKeys.begin(), kCallerKeys.end(), key) != kCallerKeys.end();
        // For a caller key the stored value is ignored; only its id and position are used.
        entries.push_back({{"id", setting.at("id")}, {"key", key}, {"value", ofCaller ? callerValue(store, caller, key) : member(setting, "value")}});
        answered.push_back(key);
    }
    // Caller keys without a stored setting are still answered, at the end and with id 0.
    for (const char* key : kCallerKeys) {
        if (std::find(answered.begin(), answered.end(), key) == answered.end()) {
            entries.push_back({{"id", 0}, {"key", key}, {"value", callerValue(store, caller, key)}});
        }
    }
    return entries;
}

} // namespace velmora::standin
