#include "core/data/box_names.h"
#include "dependency_injection/feature_modules.h"

namespace velmora {

// The learning library: the person's courses and marks.
FeatureEntry libraryFeature()
{
    return {.name = "initLibrary", .box = BoxNames::library, .personal = true, .registration = {}, .provides = {}};
}

} // namespace velmora
