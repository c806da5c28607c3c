#include "dependency_injection/feature_modules.h"

namespace velmora {

// The home tab: it reads the library's and the chat's use cases and keeps no box.
FeatureEntry homeFeature()
{
    return {.name = "initHome", .box = {}, .personal = false, .registration = {}, .provides = {}};
}

} // namespace velmora
