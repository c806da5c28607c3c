/*
 * Finds the package by its slug, points the partner's active subscription at it or creates one,
 * and tells their connections last, when the store already holds the change.
 */
#include "discuss/plan_change.h"

#include "bus/bus_hub.h"
#include "discuss/plan_limits.h"
#include "records/record_store.h"

#include <stdexcept>

namespace velmora::standin {

void changePlan(RecordStore& store, BusHub& bus, RecordId partnerId, const std::string& slug)
{
    std::optional<RecordId> package;
    for (const Json& candidate : store.all("research.package")) {
        if (member(candidate, "slug") == slug) {
            package = member(candidate, "id").get<RecordId>();
        }
    }
    // Checked before anything is written, so an unknown slug changes no subscription and sends no
    // notification.
    if (!package) {
        throw std::invalid_argument("no package has the slug " + slug);
    }
    const Plan plan = plan_limits::planOf(store, partnerId);
    if (plan.subscriptionId) {
        // Only the package changes here; the points already on the subscription stay.
        store.write("research.subscription", {*plan.subscriptionId}, {{"package_id", *package}});
    } else {
        store.create("research.subscription", {{"partner_id", partnerId}, {"package_id", *package}, {"state", "active"},
                                               {"remaining_points", 0.0}, {"purchased_points", 0.0}});
    }
    bus.sendToPartner(partnerId, "research/package_update", {{"package", slug}});
}

} // namespace velmora::standin
