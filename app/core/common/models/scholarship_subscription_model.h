#pragma once

#include "core/common/entity/scholarship_subscription.h"
#include "core/utils/json.h"

namespace velmora {

// Reads and writes the JSON form of `ScholarshipSubscription`.
struct ScholarshipSubscriptionModel {
    static ScholarshipSubscription fromJson(const Json& json);
    static Json toJson(const ScholarshipSubscription& record);
};

} // namespace velmora
