#include "dependency_injection/feature_modules.h"

namespace velmora {

// Scholarships: every operation goes to the server, so there is no box.
FeatureEntry scholarshipFeature()
{
    return {.name = "initScholarship", .box = {}, .personal = false, .registration = {}, .provides = {}};
}

} // namespace velmora
