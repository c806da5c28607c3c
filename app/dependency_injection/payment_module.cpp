#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// The person's payments and point packages.
FeatureEntry paymentFeature()
{
    return {.name = "initPayment", .box = BoxNames::payment, .personal = true, .registration = {}};
}

} // namespace velmora
