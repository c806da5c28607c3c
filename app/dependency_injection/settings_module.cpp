#include "dependency_injection/feature_modules.h"

namespace velmora {

// Settings: its profile operations go to the server, so there is no box.
FeatureEntry settingsFeature()
{
    return {.name = "initSettings", .box = {}, .personal = false, .registration = {}, .provides = {}};
}

} // namespace velmora
