#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// The person's notifications.
FeatureEntry notificationFeature()
{
    return {.name = "initNotification", .box = BoxNames::notification, .personal = true, .registration = {}, .provides = {}};
}

} // namespace velmora
