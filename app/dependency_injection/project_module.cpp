#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// The person's research projects.
FeatureEntry projectFeature()
{
    return {.name = "initProject", .box = BoxNames::project, .personal = true, .registration = {}, .provides = {}};
}

} // namespace velmora
